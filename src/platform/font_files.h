#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace musurvey {

// The font folders of the XDG base directories, in the order they are searched: the user's
// ($XDG_DATA_HOME, else ~/.local/share) before the system's ($XDG_DATA_DIRS, else /usr/local/share
// and /usr/share), each followed by "/fonts", each folder once. `variable` tells an environment
// variable's value.
std::vector<std::string> fontDirectories(
    const std::function<std::optional<std::string>(const char*)>& variable);

// The first of `directories` that holds the font file `fileName` (such as "DejaVuSansMono.ttf")
// where a Debian package puts it ("truetype/dejavu/" under the folder) or directly in the folder.
// A search by name rather than fontconfig's match, which answers a missing font with its nearest
// substitute: the document is laid out in DejaVu's widths, so a missing font is said instead.
std::optional<std::string> findFontFile(const std::vector<std::string>& directories,
                                        const std::string& packageFolder,
                                        const std::string& fileName);

// The font folders of this process's environment.
std::vector<std::string> hostFontDirectories();

}  // namespace musurvey

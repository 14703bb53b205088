#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace musurvey {

// The lines of a disk report as a page shows them, each as UTF-8: a line ends at CR LF; the lone
// carriage return that follows each table row starts the next line where it already starts, so
// it is not shown; every other byte is its code page 437 glyph. Nothing is trimmed or moved.
std::vector<std::string> reportPageLines(std::string_view reportBytes);

// The lines of a text whose lines end with LF (UTF-8, as the history's text forms are), without
// their line ends.
std::vector<std::string> textLines(std::string_view text);

}  // namespace musurvey

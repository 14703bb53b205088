#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace musurvey {

// The lines of a disk report as a page shows them, each as UTF-8: a line ends at CR LF; the lone
// carriage return that follows each table row starts the next line where it already starts, so
// it is not shown; every other byte is its code page 437 glyph. Nothing is trimmed or moved.
std::vector<std::string> reportPageLines(std::string_view reportBytes);

}  // namespace musurvey

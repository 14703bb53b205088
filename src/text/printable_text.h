#pragma once

#include <string>
#include <string_view>

namespace musurvey {

// A text from a file made safe to show on a terminal: what is not a printable UTF-8 character
// (a control byte, a byte that is not UTF-8) shows as "?", so nothing from a file acts on it.
std::string printableText(std::string_view utf8);

}  // namespace musurvey

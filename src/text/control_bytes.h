#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace musurvey {

// A byte that a terminal or a printer acts on instead of showing it: below 32, or 127. No typed
// answer ever holds one.
inline bool isControlByte(std::uint8_t byte) {
  return byte < 32 || byte == 127;
}

inline bool holdsControlByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return isControlByte(static_cast<std::uint8_t>(c)); });
}

}  // namespace musurvey

#pragma once

#include <string>
#include <string_view>

namespace musurvey {

// A count with its noun in the number it needs: "1 field", "0 fields", "2 fields".
inline std::string counted(long long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace musurvey

#pragma once

#include <string_view>

// The texts with which the evaluation marks an interval of a run; the report prints them beside
// the reading and explains them in its legend.
namespace musurvey::flag {

inline constexpr std::string_view none = "";
inline constexpr std::string_view marginal = "*";     // close monitoring required
inline constexpr std::string_view corrective = "**";  // corrective action required
inline constexpr std::string_view immediate = "!!";   // immediate corrective action required

}  // namespace musurvey::flag

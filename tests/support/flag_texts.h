#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "records/test_data_set.h"

namespace musurvey {

// Tables of expected flags are written with the flags' texts, as the rules and the report give
// them: "", "*", "**" and "!!".
namespace testing {

inline Flag flagOf(std::string_view text) {
  if (text.empty()) return Flag::none;
  if (text == "*") return Flag::marginal;
  if (text == "**") return Flag::corrective;
  if (text == "!!") return Flag::immediate;
  throw std::invalid_argument("no flag is written \"" + std::string(text) + '"');
}

inline std::vector<Flag> flagsOf(const std::vector<std::string>& texts) {
  std::vector<Flag> flags;
  for (const std::string& text : texts) flags.push_back(flagOf(text));
  return flags;
}

}  // namespace testing

}  // namespace musurvey

#pragma once

#include <string>
#include <string_view>

#include "console/console_screen.h"

namespace musurvey {

// Ends a question line of a setup screen: the RETURN hint right after the question when there is
// a current value to keep, then a line end.
inline void writeReturnIfCorrect(ConsoleScreen& console, bool hasCurrentValue,
                                 std::string_view blanksBefore = "  ") {
  if (hasCurrentValue) console.writeText(std::string(blanksBefore) + "(RETURN if correct)");
  console.writeText("", LineEnd::yes);
}

}  // namespace musurvey

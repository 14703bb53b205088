#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

namespace musurvey {

// The two characters a counter value gives a report file: the last two of its string form, a
// leading blank made "0" (1 gives 01, 100 gives 00, 123 gives 23).
std::string sequenceText(float counter);

// MMDDYY, the sequence text, "." and the runway: "12219301.09L".
std::string reportFileName(const CalendarDate& date, float counter, std::string_view runway);

}  // namespace musurvey

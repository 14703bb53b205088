#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

namespace musurvey {

// The two characters a counter value gives a report file: the last two of its string form, a
// leading blank made "0" (1 gives 01, 100 gives 00, 123 gives 23).
std::string sequenceText(float counter);

// The runway as it may stand in a file name: without the characters that would lead out of the
// data directory or that hosts refuse (backslash, slash, colon, control characters), and cut to
// 64 characters so that the name stays within what hosts accept.
std::string runwayForFileName(std::string_view runway);

// MMDDYY, the sequence text, "." and the runway: "12219301.09L".
std::string reportFileName(const CalendarDate& date, float counter, std::string_view runway);

}  // namespace musurvey

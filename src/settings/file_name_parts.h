#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

namespace musurvey {

// The date as it stands in the counter and report file names: MMDDYY.
std::string dateStamp(const CalendarDate& date);

// The runway as it may stand in a file name: without the characters that would lead out of the
// data directory or that hosts and media refuse (backslash, slash, colon, control characters and
// DEL, and ? * " < > | which a FAT stick refuses), and cut to 64 characters so that the name
// stays within what hosts accept. The report itself shows the runway as typed.
std::string runwayForFileName(std::string_view runway);

}  // namespace musurvey

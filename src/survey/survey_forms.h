#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

// How a survey file writes a number and a date, and reads a date back; the same forms wherever
// the program shows a survey's figures (the history, the comparison, the charts).
namespace musurvey {

// The shortest decimal text that reads back as the same single-precision value, never in
// exponent form: 41.5, 50, -12, 0.001. A double is written as the float it rounds to.
std::string fileNumberText(double value);

// The value a single-precision number of the program has once written to a survey file and read
// back: the shortest decimal text of the float, read as a double (41.1f gives 41.1, not
// 41.099998). Figures worked out from a data set in memory are then those of its survey file.
double fileValue(float value);

// The date as ISO 8601: 2026-12-24.
std::string isoDateText(const CalendarDate& date);

// YYYY-MM-DD, a day that the calendar has; nothing for anything else.
std::optional<CalendarDate> parseIsoDate(std::string_view text);

// A value in quotes for a message to a terminal: what is not a printable UTF-8 character (a
// control byte, a byte that is not UTF-8) shows as "?", so nothing from a file acts on it.
std::string quotedValue(std::string_view text);

}  // namespace musurvey

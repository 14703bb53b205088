#pragma once

#include "platform/clock.h"

// Dates as a count of days, for the spans and due dates of a runway's history.
namespace musurvey {

// The days from 1970-01-01, and back.
long daysOf(const CalendarDate& date);
CalendarDate dateOfDays(long days);

// The date `months` calendar months later, its day kept or, where that month is shorter, the
// month's last day (2026-01-31 plus one month is 2026-02-28).
CalendarDate addMonths(const CalendarDate& date, int months);

}  // namespace musurvey

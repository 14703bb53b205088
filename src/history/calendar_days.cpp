/*
 * Converts calendar dates to day counts and back through std::chrono, and shifts dates by whole
 * months.
 */
#include "history/calendar_days.h"

#include <algorithm>
#include <chrono>

namespace musurvey {

// Counts from January 1, 1970, which is day 0; earlier dates give negative counts.
long daysOf(const CalendarDate& date) {
  const std::chrono::year_month_day day{std::chrono::year{date.year},
                                        std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  return std::chrono::sys_days{day}.time_since_epoch().count();
}

CalendarDate dateOfDays(long days) {
  const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::days{days}}};
  return CalendarDate{static_cast<int>(static_cast<unsigned>(day.month())),
                      static_cast<int>(static_cast<unsigned>(day.day())),
                      static_cast<int>(day.year())};
}

CalendarDate addMonths(const CalendarDate& date, int months) {
  // Months are counted from zero so that division carries the year: November 2023 plus 3 gives
  // 24289, hence year 2024, remainder 1, February.
  const int index = date.year * 12 + (date.month - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  const std::chrono::year_month_day_last last{
      std::chrono::year{year},
      std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
  const int lastDay = static_cast<int>(static_cast<unsigned>(last.day()));
  // A day the target month lacks becomes its last day: January 31 plus one month is February 28,
  // or 29 in a leap year.
  return CalendarDate{month, std::min(date.day, lastDay), year};
}

}  // namespace musurvey

/*
 * Writes dates and times at fixed width and reads the host's local clock.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace musurvey {

std::string dateText(const CalendarDate& date) {
  char text[16];
  // The remainders keep a non-negative field from widening the text: year 12026 is written as
  // 2026.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  return text;
}

std::string timeText(const LocalTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour % 100, time.minute % 100,
                time.second % 100);
  return text;
}

namespace {

std::tm localNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

CalendarDate SystemClock::today() {
  return now().date;
}

LocalTime SystemClock::now() {
  const std::tm local = localNow();
  // tm counts months from 0 and years from 1900: December 2026 arrives as 11 and 126.
  return {{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900},
          local.tm_hour,
          local.tm_min,
          local.tm_sec};
}

}  // namespace musurvey

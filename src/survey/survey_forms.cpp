/*
 * Converts numbers and dates to the survey file's text and back, without regard to the locale for
 * numbers.
 */
#include "survey/survey_forms.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "text/printable_text.h"

namespace musurvey {

std::string fileNumberText(double value) {
  // The longest fixed form of a single-precision value (the smallest subnormal) is 47 characters.
  char buffer[64];
  // Narrowing to float first is what keeps the text short: 41.1f held in a double would come out
  // as 41.099998 and more digits. to_chars writes no closing zero, hence the string is built up to
  // result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                    std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

double fileValue(float value) {
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  double read = 0;
  std::from_chars(buffer, written.ptr, read);
  return read;
}

std::string isoDateText(const CalendarDate& date) {
  char buffer[32];
  // The padding gives the fixed places that parseIsoDate relies on: year 987 becomes "0987".
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buffer;
}

std::optional<CalendarDate> parseIsoDate(std::string_view text) {
  // The length is tested first, which makes the fixed positions below valid to read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    const char* const end = text.data() + from + count;
    // from_chars would accept a minus sign, so "-123" could pass as a year without this.
    if (text[from] < '0' || text[from] > '9') return std::nullopt;
    const auto result = std::from_chars(text.data() + from, end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
  };
  const auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  if (!year || !month || !day || *year < 1) return std::nullopt;
  const std::chrono::year_month_day calendar{std::chrono::year{*year},
                                             std::chrono::month{static_cast<unsigned>(*month)},
                                             std::chrono::day{static_cast<unsigned>(*day)}};
  // Turns away days such as 2026-02-30, while 2024-02-29 passes.
  if (!calendar.ok()) return std::nullopt;
  // CalendarDate takes the month first, then day and year.
  return CalendarDate{*month, *day, *year};
}

std::string quotedValue(std::string_view text) {
  return "\"" + printableText(text) + "\"";
}

}  // namespace musurvey

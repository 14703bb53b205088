/*
 * Reads the basic facts of an evaluated data set for the charts, with its counts kept within what
 * the arrays hold.
 */
#include "charts/evaluated_survey.h"

#include <algorithm>
#include <cctype>

namespace musurvey {

std::optional<CalendarDate> reportDate(const std::string& date) {
  // The length is tested first, so that positions 2 and 5 exist when they are read.
  const bool form = date.size() == 10 && date[2] == '-' && date[5] == '-' &&
                    std::ranges::all_of(date, [](char c) { return c == '-' || std::isdigit(c); });
  if (!form) return std::nullopt;
  return CalendarDate{std::stoi(date.substr(0, 2)), std::stoi(date.substr(3, 2)),
                      std::stoi(date.substr(6, 4))};
}

int reportedRuns(const TestDataSet& data) {
  // A negative count becomes 0, and loops that start at 1 then do nothing.
  return std::clamp(data.runCount, 0, maxRuns);
}

int reportedIntervals(const TestDataSet& data) {
  return std::clamp(data.maxPointCount, 0, maxPoints);
}

int flagClass(const TestDataSet& data, int run, int point) {
  return static_cast<int>(data.flag[run][point]);
}

}  // namespace musurvey

#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/survey_summary.h"

// How a runway's friction changes from survey to survey: its surveys grouped by airport and
// runway, and per third a straight line through the margins of its newest surveys.
namespace musurvey {

// The least-squares line of one third's margin against the date, over the newest six surveys
// (at the speed of the newest survey) that have a margin there. It needs three surveys spanning
// 30 days; with fewer, slopePerYear is empty ("too few surveys") and so are both dates.
struct ThirdTrend {
  Third third = Third::first;
  int surveys = 0;  // fitted; firstDate and lastDate are theirs (meaningless when 0)
  CalendarDate firstDate, lastDate;
  std::optional<double> slopePerYear;  // Mu per year of 365.25 days
  std::optional<double> newestMargin;  // of the newest fitted survey
  // Estimated dates where the line reaches the maintenance-planning level (margin 0) and the
  // minimum level (margin minus the newest survey's difference of its levels): only for a falling
  // line, while the newest survey is above that level, and at most 100 years after it.
  std::optional<CalendarDate> planningLevelDate, minimumLevelDate;
};

struct RunwayHistory {
  std::string airport, runway;
  TestSpeed speed = TestSpeed::unset;  // of the newest survey, that of the trends
  std::vector<SurveySummary> surveys;  // in date order (then by path)
  // Survey files with the same rows as one in `surveys`, not counted: the paths that sort later.
  std::vector<std::string> duplicates;
  std::array<ThirdTrend, 3> trends;
};

// The trend of each third over surveys in date order.
std::array<ThirdTrend, 3> runwayTrends(std::span<const SurveySummary> surveys);

// Whether two summaries with the same fingerprint come from survey files with identical rows.
using SameRows = std::function<bool(const SurveySummary&, const SurveySummary&)>;

// The surveys grouped by airport and runway (in byte order of the two), each group in date
// order with its duplicates set aside and its trends.
std::vector<RunwayHistory> runwayHistories(std::vector<SurveySummary> summaries,
                                           const SameRows& sameRows);

// The days from 1970-01-01, and back.
long daysOf(const CalendarDate& date);
CalendarDate dateOfDays(long days);

}  // namespace musurvey

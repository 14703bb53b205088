#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/calendar_days.h"
#include "history/maintenance_cycle.h"
#include "history/runway_log.h"
#include "history/survey_summary.h"

// How a runway's friction changes from survey to survey: its surveys grouped by airport and
// runway, and per third a straight line through the margins of its newest surveys.
namespace musurvey {

// Where a third stands against one of the two levels.
enum class LevelReach {
  none,                // the line does not fall (or there is no line), and the third is above it
  dated,               // the line reaches it on the estimated date
  notWithinFiveYears,  // the line reaches it more than 5 years after the as-of date
  belowNow,            // the newest fitted survey is at or below it already
};

// The least-squares line of one third's margin against the date, over the newest six surveys of
// its maintenance cycle (at the speed and with the device of the runway's newest survey) that
// have a margin there. It needs three surveys spanning 30 days; with fewer, slopePerYear is empty
// ("too few surveys") and so are both dates.
struct ThirdTrend {
  Third third = Third::first;
  MaintenanceCycle cycle;
  int surveys = 0;  // fitted; firstDate and lastDate are theirs (meaningless when 0)
  CalendarDate firstDate, lastDate;
  std::optional<double> slopePerYear;  // Mu per year of 365.25 days
  std::optional<double> newestMargin;  // of the newest fitted survey
  // The maintenance-planning level (margin 0) and the minimum level (margin minus the newest
  // survey's difference of its levels). The dates are estimated only for a falling line, while
  // the newest fitted survey is above that level, and only when they lie at most 5 years after
  // the as-of date; one before it is already past.
  LevelReach planningReach = LevelReach::none, minimumReach = LevelReach::none;
  std::optional<CalendarDate> planningLevelDate, minimumLevelDate;  // when dated
};

struct RunwayHistory {
  // The key of the group, as the newest survey writes them: without blanks around, in capitals.
  std::string airport, runway;
  TestSpeed speed = TestSpeed::unset;  // of the newest survey, that of the trends
  int deviceNumber = 0;                // of the newest survey, that of the trends
  CalendarDate asOf;                   // the day the history is judged on
  std::vector<RunwayLogEntry> log;     // the runway log's entries of the runway, in date order
  std::vector<SurveySummary> surveys;  // in date order (then by path)
  // Survey files with the same rows as one in `surveys`, not counted: the paths that sort later.
  std::vector<std::string> duplicates;
  std::array<ThirdTrend, 3> trends;
};

// The trend of each third over surveys in date order, in the cycles the runway's log entries
// and `rules` give them.
std::array<ThirdTrend, 3> runwayTrends(std::span<const SurveySummary> surveys,
                                       const HistoryRules& rules = {},
                                       std::span<const RunwayLogEntry> log = {});

// Whether an estimated date lies before the as-of date: the third has probably crossed that
// level since its newest survey.
bool alreadyPast(const CalendarDate& estimate, const CalendarDate& asOf);

// Whether two summaries with the same fingerprint come from survey files with identical rows.
using SameRows = std::function<bool(const SurveySummary&, const SurveySummary&)>;

// The surveys grouped by airport and runway, compared without case and blanks around them (in
// byte order of the two), each group in date order with its duplicates set aside, its entries of
// the runway log and its trends.
std::vector<RunwayHistory> runwayHistories(std::vector<SurveySummary> summaries,
                                           const SameRows& sameRows, const HistoryRules& rules = {},
                                           std::span<const RunwayLogEntry> log = {});

}  // namespace musurvey

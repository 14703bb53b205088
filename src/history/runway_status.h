#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/due_dates.h"
#include "history/runway_trend.h"

// What is due on a runway, as of the day its history is judged on: the next friction survey,
// the next rubber removal, how long overdue, and the state its newest survey left it in.
namespace musurvey {

enum class RemovalDueBy {
  none,
  frictionFirstThird,
  frictionMiddleThird,
  frictionLastThird,
  traffic
};

struct RunwayStatus {
  CalendarDate newestSurvey;
  Flag state = Flag::none;  // the most urgent flag of the newest survey
  double immediateFt = 0, correctiveFt = 0, marginalFt = 0;  // its flagged lengths
  std::array<std::optional<double>, 3> margins;              // its margins per third
  // The newest survey's date plus the survey interval for the landings on that date; empty
  // when the log records no traffic by then.
  std::optional<int> landings;
  std::optional<CalendarDate> nextSurveyDue;
  // The earlier of: the latest rubber removal plus the removal interval for the landings on its
  // date ("by traffic"), and the earliest date a third reaches the planning level ("by
  // friction": its estimate, also one already past, or the newest survey's date for a third
  // below that level now).
  std::optional<CalendarDate> lastRemoval;
  std::optional<int> removalLandings;
  std::optional<CalendarDate> removalDue;
  RemovalDueBy removalDueBy = RemovalDueBy::none;
  bool belowPlanningLevel = false;  // due by friction: that third is below the level now
  // The days from the earlier due date to the as-of date: 0 while neither has passed, empty
  // without a due date.
  std::optional<long> overdueDays;

  // The earlier of the two due dates.
  std::optional<CalendarDate> firstDue() const;
};

RunwayStatus runwayStatus(const RunwayHistory& history);

// "immediate", "corrective", "marginal" or "none".
std::string_view stateName(Flag state);

// "friction first third", "friction middle third", "friction last third", "traffic"; empty for
// none.
std::string_view removalDueByName(RemovalDueBy by);

// The runways most urgent first: the most days overdue first (those without a due date last),
// then the earlier due date, then airport and runway. Indices into `histories`.
std::vector<std::size_t> statusOrder(std::span<const RunwayHistory> histories,
                                     std::span<const RunwayStatus> statuses);

}  // namespace musurvey

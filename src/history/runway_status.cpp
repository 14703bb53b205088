/*
 * Turns one runway's history into due dates for its next survey and rubber removal, and ranks
 * runways by urgency. runwayStatus reads the newest survey, then offers takeEarlier a removal date
 * by traffic and the dates of the thirds by friction, so that the earliest is left standing. The
 * overdue count comes last because it needs both due dates settled. The code relies on the surveys
 * and the log being in date order, as runwayHistories leaves them.
 */
#include "history/runway_status.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace musurvey {
namespace {

RemovalDueBy byFriction(Third third) {
  switch (third) {
    case Third::first:
      return RemovalDueBy::frictionFirstThird;
    case Third::middle:
      return RemovalDueBy::frictionMiddleThird;
    case Third::last:
      return RemovalDueBy::frictionLastThird;
  }
  return RemovalDueBy::none;
}

// Tested from the most urgent flag down, so the first length above zero decides: 200 ft corrective
// and 900 ft marginal give corrective.
Flag stateOf(const SurveySummary& survey) {
  if (survey.immediateFt > 0) return Flag::immediate;
  if (survey.correctiveFt > 0) return Flag::corrective;
  if (survey.marginalFt > 0) return Flag::marginal;
  return Flag::none;
}

// The latest rubber removal on or before the as-of date, of any stretch.
std::optional<CalendarDate> lastRemovalOf(const RunwayHistory& history) {
  std::optional<CalendarDate> last;
  for (const RunwayLogEntry& entry : history.log) {
    // A removal dated after the as-of date is passed over, so one logged ahead does not count as
    // done.
    if (entry.work == LoggedWork::rubberRemoval && daysOf(entry.date) <= daysOf(history.asOf)) {
      last = entry.date;  // the log is in date order
    }
  }
  return last;
}

// Replaces the removal's due date where `date` is earlier (on the same day, the one set first
// stays).
void takeEarlier(RunwayStatus& status, const CalendarDate& date, RemovalDueBy by,
                 bool belowNow = false) {
  if (status.removalDue && daysOf(*status.removalDue) <= daysOf(date)) return;
  status.removalDue = date;
  status.removalDueBy = by;
  // Written on every replacement, so that the flag of a third below the level cannot outlive the
  // date it came with.
  status.belowPlanningLevel = belowNow;
}

}  // namespace

std::optional<CalendarDate> RunwayStatus::firstDue() const {
  if (!nextSurveyDue) return removalDue;
  if (!removalDue) return nextSurveyDue;
  return daysOf(*removalDue) < daysOf(*nextSurveyDue) ? removalDue : nextSurveyDue;
}

RunwayStatus runwayStatus(const RunwayHistory& history) {
  RunwayStatus status;
  // The calls to back() need a survey; a history without one keeps the default status, with no due
  // dates.
  if (history.surveys.empty()) return status;
  const SurveySummary& newest = history.surveys.back();
  status.newestSurvey = newest.survey.date;
  status.state = stateOf(newest);
  status.immediateFt = newest.immediateFt;
  status.correctiveFt = newest.correctiveFt;
  status.marginalFt = newest.marginalFt;
  for (Third third : thirds)
    status.margins[static_cast<std::size_t>(third)] = margin(newest, third);

  status.landings = landingsOn(history.log, status.newestSurvey);
  if (status.landings)
    status.nextSurveyDue = after(status.newestSurvey, surveyInterval(*status.landings));

  status.lastRemoval = lastRemovalOf(history);
  if (status.lastRemoval) {
    status.removalLandings = landingsOn(history.log, *status.lastRemoval);
    if (status.removalLandings) {
      takeEarlier(status,
                  after(*status.lastRemoval, rubberRemovalInterval(*status.removalLandings)),
                  RemovalDueBy::traffic);
    }
  }
  // Traffic was offered first and so keeps the reason on a tie. The date can be dereferenced for a
  // dated reach because trendOf sets the two together; the other reaches offer no date.
  for (const ThirdTrend& trend : history.trends) {
    if (trend.planningReach == LevelReach::belowNow) {
      // The survey's own date is the due date here, so a survey of 1 June judged on 11 June is 10
      // days overdue, unless something was due earlier.
      takeEarlier(status, status.newestSurvey, byFriction(trend.third), true);
    } else if (trend.planningReach == LevelReach::dated) {
      takeEarlier(status, *trend.planningLevelDate, byFriction(trend.third));
    }
  }

  if (const std::optional<CalendarDate> due = status.firstDue()) {
    // A due date 5 days ahead gives -5, held at 0; that stays distinct from the empty value of a
    // runway without a due date.
    status.overdueDays = std::max(0L, daysOf(history.asOf) - daysOf(*due));
  }
  return status;
}

std::string_view stateName(Flag state) {
  switch (state) {
    case Flag::immediate:
      return "immediate";
    case Flag::corrective:
      return "corrective";
    case Flag::marginal:
      return "marginal";
    case Flag::none:
      break;
  }
  return "none";
}

std::string_view removalDueByName(RemovalDueBy by) {
  switch (by) {
    case RemovalDueBy::frictionFirstThird:
      return "friction first third";
    case RemovalDueBy::frictionMiddleThird:
      return "friction middle third";
    case RemovalDueBy::frictionLastThird:
      return "friction last third";
    case RemovalDueBy::traffic:
      return "traffic";
    case RemovalDueBy::none:
      break;
  }
  return "";
}

std::vector<std::size_t> statusOrder(std::span<const RunwayHistory> histories,
                                     std::span<const RunwayStatus> statuses) {
  std::vector<std::size_t> order(histories.size());
  std::iota(order.begin(), order.end(), 0);
  // Sort keys: without a due date last; the most days overdue first; the earlier due date.
  const auto key = [&](std::size_t i) {
    const RunwayStatus& status = statuses[i];
    const std::optional<CalendarDate> due = status.firstDue();
    // False sorts before true, which puts runways with a due date first. The days are negated, so
    // 10, 3 and 0 sort as -10, -3 and 0; runways not overdue tie at 0 and fall through to their
    // due dates.
    return std::make_tuple(!status.overdueDays, -status.overdueDays.value_or(0),
                           due ? daysOf(*due) : 0L, std::cref(histories[i].airport),
                           std::cref(histories[i].runway));
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  return order;
}

}  // namespace musurvey

#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "history/runway_log.h"
#include "history/survey_summary.h"

// A third's maintenance cycle: the surveys since the last work that renewed its surface, over
// which its trend is fitted.
namespace musurvey {

enum class CycleStartBy { firstSurvey, rubberRemoval, resurfacing, grooving, rise };

// What judges a runway's history: the day it is judged on, and the rise of a third's margin
// from one survey to the next that starts a cycle where the log records no work (0: none does).
struct HistoryRules {
  std::optional<CalendarDate> asOf;  // empty: the day of each runway's newest survey
  double riseMu = 8.0;
};

struct MaintenanceCycle {
  CycleStartBy by = CycleStartBy::firstSurvey;
  std::optional<CalendarDate> start;  // empty: from the runway's first survey
  double rise = 0;                    // Mu above the survey before, for a cycle started by a rise
  // Surveys of the cycle with a margin in the third that are not fitted because their speed, or
  // else their device, is not the newest survey's: counted by that speed and by that device.
  std::map<TestSpeed, int> leftOutAtSpeed;
  std::map<int, int> leftOutOfDevice;

  int leftOut() const;
  // Whether a survey of this date is in the cycle.
  bool holds(const CalendarDate& date) const;
};

// Whether a survey is fitted alongside the runway's newest one: the same speed and device.
bool fittedAlongside(const SurveySummary& survey, const SurveySummary& newest);

// The distances of a third of a survey's length, from the threshold.
struct Stretch {
  double fromFt = 0, toFt = 0;
};
Stretch thirdOf(const SurveySummary& survey, Third third);

// Whether a work's stretch covers at least half of `third` (a work without a stretch covers the
// whole runway).
bool covers(const RunwayLogEntry& work, const Stretch& third);

// The cycle of `third` of a runway: its surveys in date order (not empty) and its log entries.
// It starts at the latest rubber removal, resurfacing or grooving dated on or before `asOf` that
// covers half the third of the newest survey; where the log has none of these for the runway at
// all, at the latest survey (of the newest survey's speed and device) whose margin there is
// `riseMu` or more above the one before it; else with the first survey.
MaintenanceCycle maintenanceCycle(std::span<const SurveySummary> surveys,
                                  std::span<const RunwayLogEntry> works, Third third,
                                  const CalendarDate& asOf, double riseMu);

// "rubber removal", "resurfacing", "grooving", or "rise of 19.4 Mu"; empty for the first survey.
std::string cycleStartText(const MaintenanceCycle& cycle);

// "since the rubber removal of 2026-02-20", "since a rise of 19.4 Mu on 2026-03-09"; empty for
// a cycle that starts with the first survey.
std::string sinceText(const MaintenanceCycle& cycle);

// "2 surveys at SIXTY and 1 of device 5 left out"; empty when none is.
std::string leftOutText(const MaintenanceCycle& cycle);

}  // namespace musurvey

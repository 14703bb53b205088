#include "history/maintenance_cycle.h"

#include <algorithm>

#include "history/calendar_days.h"
#include "history/history_text.h"

namespace musurvey {
namespace {

CycleStartBy startByWork(LoggedWork work) {
  switch (work) {
    case LoggedWork::resurfacing:
      return CycleStartBy::resurfacing;
    case LoggedWork::grooving:
      return CycleStartBy::grooving;
    default:
      return CycleStartBy::rubberRemoval;
  }
}

std::string_view workWord(CycleStartBy by) {
  switch (by) {
    case CycleStartBy::rubberRemoval:
      return workName(LoggedWork::rubberRemoval);
    case CycleStartBy::resurfacing:
      return workName(LoggedWork::resurfacing);
    case CycleStartBy::grooving:
      return workName(LoggedWork::grooving);
    default:
      return "";
  }
}

// The rise that starts a cycle where the log records no work: the latest survey whose margin
// is `riseMu` or more above that of the survey before it, both fitted alongside the newest.
void startAtRise(MaintenanceCycle& cycle, std::span<const SurveySummary> surveys, Third third,
                 double riseMu) {
  const SurveySummary& newest = surveys.back();
  const SurveySummary* later = nullptr;
  for (auto survey = surveys.rbegin(); survey != surveys.rend(); ++survey) {
    if (!fittedAlongside(*survey, newest) || !margin(*survey, third)) continue;
    if (later) {
      const double rise = *margin(*later, third) - *margin(*survey, third);
      if (rise >= riseMu) {
        cycle.by = CycleStartBy::rise;
        cycle.start = later->survey.date;
        cycle.rise = rise;
        return;
      }
    }
    later = &*survey;
  }
}

}  // namespace

bool fittedAlongside(const SurveySummary& survey, const SurveySummary& newest) {
  return survey.survey.speed == newest.survey.speed &&
         survey.survey.deviceNumber == newest.survey.deviceNumber;
}

int MaintenanceCycle::leftOut() const {
  int count = 0;
  for (const auto& [speed, surveys] : leftOutAtSpeed) count += surveys;
  for (const auto& [device, surveys] : leftOutOfDevice) count += surveys;
  return count;
}

bool MaintenanceCycle::holds(const CalendarDate& date) const {
  return !start || daysOf(date) >= daysOf(*start);
}

Stretch thirdOf(const SurveySummary& survey, Third third) {
  const double length = (survey.toFt - survey.fromFt) / 3;
  const double from = survey.fromFt + length * static_cast<double>(third);
  return {from, from + length};
}

bool covers(const RunwayLogEntry& work, const Stretch& third) {
  if (!work.fromFt || !work.toFt) return true;
  const double covered = std::min(*work.toFt, third.toFt) - std::max(*work.fromFt, third.fromFt);
  return covered >= (third.toFt - third.fromFt) / 2;
}

MaintenanceCycle maintenanceCycle(std::span<const SurveySummary> surveys,
                                  std::span<const RunwayLogEntry> works, Third third,
                                  const CalendarDate& asOf, double riseMu) {
  MaintenanceCycle cycle;
  if (surveys.empty()) return cycle;
  const SurveySummary& newest = surveys.back();
  const Stretch stretch = thirdOf(newest, third);
  const long asOfDay = daysOf(asOf);
  bool anyWork = false;
  const RunwayLogEntry* latest = nullptr;
  for (const RunwayLogEntry& work : works) {
    if (!startsCycle(work.work) || daysOf(work.date) > asOfDay) continue;
    anyWork = true;
    if (covers(work, stretch) && (!latest || daysOf(work.date) >= daysOf(latest->date))) {
      latest = &work;
    }
  }
  if (latest) {
    cycle.by = startByWork(latest->work);
    cycle.start = latest->date;
  } else if (!anyWork && riseMu > 0) {
    startAtRise(cycle, surveys, third, riseMu);
  }

  for (const SurveySummary& survey : surveys) {
    if (!cycle.holds(survey.survey.date) || !margin(survey, third)) continue;
    if (survey.survey.speed != newest.survey.speed) {
      ++cycle.leftOutAtSpeed[survey.survey.speed];
    } else if (survey.survey.deviceNumber != newest.survey.deviceNumber) {
      ++cycle.leftOutOfDevice[survey.survey.deviceNumber];
    }
  }
  return cycle;
}

std::string cycleStartText(const MaintenanceCycle& cycle) {
  if (cycle.by == CycleStartBy::rise) return "rise of " + roundedText(cycle.rise, 1) + " Mu";
  return std::string(workWord(cycle.by));
}

std::string sinceText(const MaintenanceCycle& cycle) {
  if (!cycle.start) return "";
  if (cycle.by == CycleStartBy::rise) {
    return "since a rise of " + roundedText(cycle.rise, 1) + " Mu on " + isoDateText(*cycle.start);
  }
  return "since the " + std::string(workWord(cycle.by)) + " of " + isoDateText(*cycle.start);
}

std::string leftOutText(const MaintenanceCycle& cycle) {
  std::string text;
  bool first = true;
  const auto add = [&](int count, const std::string& what) {
    if (!first) text += " and ";
    text += std::to_string(count) + (first ? (count == 1 ? " survey " : " surveys ") : " ") + what;
    first = false;
  };
  for (const auto& [speed, count] : cycle.leftOutAtSpeed) {
    add(count, "at " + std::string(speedWord(speed)));
  }
  for (const auto& [device, count] : cycle.leftOutOfDevice) {
    add(count, "of device " + std::to_string(device));
  }
  if (!text.empty()) text += " left out";
  return text;
}

}  // namespace musurvey

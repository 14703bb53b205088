#include "history/due_dates.h"

#include "history/calendar_days.h"

namespace musurvey {
namespace {

// The upper ends of the tables' bands of landings a day; above the last, the last interval.
struct Band {
  int mostLandings;
  DueInterval interval;
};

constexpr Band surveyBands[] = {
    {15, {12, 0}}, {30, {6, 0}}, {90, {3, 0}}, {150, {1, 0}}, {210, {0, 2}},
};
constexpr DueInterval surveyOtherwise{0, 1};

constexpr Band removalBands[] = {
    {15, {24, 0}}, {30, {12, 0}}, {90, {6, 0}}, {150, {4, 0}}, {210, {3, 0}},
};
constexpr DueInterval removalOtherwise{2, 0};

template <std::size_t count>
DueInterval intervalOf(const Band (&bands)[count], DueInterval otherwise, int landings) {
  for (const Band& band : bands) {
    if (landings <= band.mostLandings) return band.interval;
  }
  return otherwise;
}

std::string counted(int count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

DueInterval surveyInterval(int landingsPerDay) {
  return intervalOf(surveyBands, surveyOtherwise, landingsPerDay);
}

DueInterval rubberRemovalInterval(int landingsPerDay) {
  return intervalOf(removalBands, removalOtherwise, landingsPerDay);
}

CalendarDate after(const CalendarDate& date, DueInterval interval) {
  if (interval.weeks > 0) return dateOfDays(daysOf(date) + 7L * interval.weeks);
  return addMonths(date, interval.months);
}

std::string intervalText(DueInterval interval) {
  if (interval.weeks > 0) return counted(interval.weeks, "week");
  if (interval.months % 12 == 0) return counted(interval.months / 12, "year");
  return counted(interval.months, "month");
}

std::optional<int> landingsOn(std::span<const RunwayLogEntry> log, const CalendarDate& date) {
  std::optional<int> landings;
  long latest = 0;
  for (const RunwayLogEntry& entry : log) {
    if (entry.work != LoggedWork::traffic || daysOf(entry.date) > daysOf(date)) continue;
    if (!landings || daysOf(entry.date) >= latest) {
      landings = entry.landingsPerDay;
      latest = daysOf(entry.date);
    }
  }
  return landings;
}

}  // namespace musurvey

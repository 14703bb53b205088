#pragma once

#include <optional>
#include <span>
#include <string>

#include "history/runway_log.h"

// The two frequency tables airports plan by, from a runway end's daily turbojet landings: how
// often its friction is surveyed, and how often its rubber is removed.
namespace musurvey {

// A span of the tables: whole calendar months, or weeks.
struct DueInterval {
  int months = 0;
  int weeks = 0;
  bool operator==(const DueInterval&) const = default;
};

// 0 to 15 landings a day: 1 year; 16 to 30: 6 months; 31 to 90: 3 months; 91 to 150: 1 month;
// 151 to 210: 2 weeks; 211 or more: 1 week.
DueInterval surveyInterval(int landingsPerDay);

// 0 to 15 landings a day: 2 years; 16 to 30: 1 year; 31 to 90: 6 months; 91 to 150: 4 months;
// 151 to 210: 3 months; 211 or more: 2 months.
DueInterval rubberRemovalInterval(int landingsPerDay);

// The date one interval after `date` (months as addMonths counts them).
CalendarDate after(const CalendarDate& date, DueInterval interval);

// "1 year", "6 months", "2 weeks".
std::string intervalText(DueInterval interval);

// The landings a day that the log's latest traffic entry dated on or before `date` gives; empty
// when none is.
std::optional<int> landingsOn(std::span<const RunwayLogEntry> log, const CalendarDate& date);

}  // namespace musurvey

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

// The survey file: the whole evaluated data set as comma-separated values, written beside every
// disk report for spreadsheets, trend charts and records systems, and read back by
// `musurvey evaluate`.
namespace musurvey {

// The header row's columns, in the order they are written.
inline constexpr std::array<std::string_view, 19> surveyFileColumns = {
    "airport",       "device",      "device_number",
    "speed",         "interval_ft", "maintenance_planning_level",
    "minimum_level", "date",        "runway",
    "note",          "test_type",   "run",
    "location",      "point",       "from_ft",
    "to_ft",         "reading",     "average",
    "flag",
};

// The name of the survey file beside a report file.
inline std::string surveyFileName(const std::string& reportFileName) {
  return reportFileName + ".csv";
}

// The bytes of the survey file of an evaluated data set: the header row, then one row per run
// (1 to the run count) and interval (1 to maxPointCount), run by run. CR LF line ends, UTF-8 text,
// numbers as the shortest decimal text that reads back as the same single-precision value.
// `date` is the report's date.
std::string surveyFileText(const SessionSettings& settings, const TestDataSet& data,
                           const CalendarDate& date);

// The shortest decimal text that reads back as the same single-precision value, never in
// exponent form: 41.5, 50, -12, 0.001.
std::string shortestNumberText(float value);

// The date as ISO 8601: 2026-12-24.
std::string isoDateText(const CalendarDate& date);

}  // namespace musurvey

#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

// The survey file: the whole evaluated data set as comma-separated values, written beside every
// disk report for spreadsheets, trend charts and records systems, and read back by
// `musurvey evaluate`.
namespace musurvey {

// The name of the survey file beside a report file.
inline std::string surveyFileName(const std::string& reportFileName) {
  return reportFileName + ".csv";
}

// The bytes of the survey file of an evaluated data set: the header row, then one row per run
// (1 to the run count) and interval (1 to maxPointCount), run by run, the columns of
// surveyColumns in their order. CR LF line ends, UTF-8 text, numbers in fileNumberText's form.
// `date` is the report's date.
std::string surveyFileText(const SessionSettings& settings, const TestDataSet& data,
                           const CalendarDate& date);

}  // namespace musurvey

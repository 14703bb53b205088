#pragma once

#include <optional>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"
#include "survey/survey_reader.h"

namespace musurvey {

// A survey file ready to be evaluated: the data set as the entry screens would have left it
// (identification, levels selected for the device at the test speed, run labels, distances,
// readings; averages and flags not yet worked out) and the settings it was taken with.
struct Survey {
  // The device number and its name, the averaging interval, and the airport when the file
  // gives one; the rest empty.
  SessionSettings settings;
  bool airportGiven = false;
  std::optional<CalendarDate> date;  // the report's date, when the file gives one
  TestDataSet data;
};

// The survey a file read holds, its texts in code page 437 and its values single-precision.
Survey surveyToEvaluate(const SurveyFile& file);

}  // namespace musurvey

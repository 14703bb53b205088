#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

// What the profile and the document show of one evaluated data set: the survey records as the
// report reads them, and the report's date (MM-DD-YYYY).
struct EvaluatedSurvey {
  const SessionSettings& settings;
  const TestDataSet& data;
  std::string date;
};

// The report's date MM-DD-YYYY as a date; nothing for another text.
std::optional<CalendarDate> reportDate(const std::string& date);

// The runs and intervals the report shows: runs 1 to runCount and intervals 1 to maxPointCount,
// each kept within what the data set can hold.
int reportedRuns(const TestDataSet& data);
int reportedIntervals(const TestDataSet& data);

// The class of an interval's flag as a number: 0 for none, then 1 to 3 for "*", "**" and "!!", in
// rising order of urgency.
int flagClass(const TestDataSet& data, int run, int point);

}  // namespace musurvey

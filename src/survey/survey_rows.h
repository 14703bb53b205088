#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

// What a survey file holds of a survey: its identification and one row per run and point, with
// the values as the file writes them.
namespace musurvey {

// One row of a survey file: one run at one point. A reading of 0 was not obtained; `average` is
// empty where the file's is empty.
struct SurveyRow {
  int run = 0;
  int point = 0;
  double fromFt = 0;
  double toFt = 0;
  double reading = 0;
  std::optional<double> average;
  Flag flag = Flag::none;
};

// What every row of a survey file repeats. Texts are as the file holds them (UTF-8).
struct SurveyIdentity {
  std::string airport, runway, device, note;
  int deviceNumber = 0;
  TestSpeed speed = TestSpeed::unset;
  int intervalFt = 0;
  TestType testType = TestType::unset;
  double maintenancePlanningLevel = 0;
  double minimumLevel = 0;
  CalendarDate date;
};

// The identification of an evaluated data set as its survey file gives it, with the report's
// date.
SurveyIdentity surveyIdentityOf(const SessionSettings& settings, const TestDataSet& data,
                                const CalendarDate& date);

// The rows the survey file of an evaluated data set holds, in its order: run by run, each from
// point 1 to maxPointCount.
std::vector<SurveyRow> surveyRowsOf(const SessionSettings& settings, const TestDataSet& data);

}  // namespace musurvey

/*
 * Builds survey summaries for tests of runway histories in two ways. surveyOf makes rows of
 * readings and lets summarize work out the summary, and exampleHistories passes ten of these to
 * runwayHistories, whereas surveyWithMargin fills in a summary's fields directly. exampleCell
 * repeats by hand what the readings and flags in surveyOf should show, so a change to either table
 * has to be carried over to the other.
 */
#include "support/runway_histories.h"

#include <string>

namespace musurvey::testing {
namespace {

SurveyIdentity identityOf(const std::string& runway, const CalendarDate& date) {
  SurveyIdentity identity;
  identity.airport = "KENNEDY INTERNATIONAL";
  identity.runway = runway;
  identity.device = "ML AVIATION MU-METER";
  identity.deviceNumber = 2;
  identity.speed = TestSpeed::forty;
  identity.intervalFt = 500;
  identity.testType = TestType::single;
  identity.maintenancePlanningLevel = 52;
  identity.minimumLevel = 42;
  identity.date = date;
  return identity;
}

SurveySummary surveyOf(const std::string& runway, std::size_t index, std::size_t newest) {
  // Index 0 falls on 2025-01-15 and index 1, 90 days later, on 2025-04-15.
  const CalendarDate date = dateOfDays(daysOf({1, 15, 2025}) + 90 * static_cast<long>(index));
  // Points 3 and 4 average (41 + 80 - 2 * step) / 2, which is 60.5 for index 0 and 53.5 for index
  // 7.
  const double step = static_cast<double>(index);
  // First third: points 1 and 2 (rising); middle: 3 and 4 (falling 1 Mu a survey); last: 5 and 6
  // (level).
  const double readings[examplePoints] = {
      index == newest ? 0 : 44 + step, 0, 41, 80 - 2 * step, 50, 45};
  const Flag flags[examplePoints] = {Flag::none, Flag::none,     Flag::immediate,
                                     Flag::none, Flag::marginal, Flag::corrective};
  std::vector<SurveyRow> rows;
  for (int p = 1; p <= examplePoints; ++p) {
    SurveyRow row;
    row.run = 1;
    row.point = p;
    row.fromFt = 500.0 * p;
    row.toFt = row.fromFt + 500;
    row.reading = readings[p - 1];
    // A reading of 0 stands for one not obtained, so the row's average stays empty.
    if (row.reading != 0) row.average = row.reading;
    row.flag = flags[p - 1];
    rows.push_back(row);
  }
  SurveySummary summary = summarize(identityOf(runway, date), rows);
  summary.path = "surveys/" + runway + "-" + std::to_string(index) + ".csv";
  summary.fingerprint = index;
  return summary;
}

}  // namespace

MapCell exampleCell(std::size_t survey, int point) {
  constexpr MapCell cells[examplePoints] = {MapCell::betweenLevels, MapCell::notObtained,
                                            MapCell::immediate,     MapCell::abovePlanningLevel,
                                            MapCell::marginal,      MapCell::corrective};
  if (survey == 7 && point == 1) return MapCell::notObtained;
  return cells[point - 1];
}

SurveySummary surveyWithMargin(long day, double margin, TestSpeed speed, int device) {
  SurveySummary summary;
  summary.survey.airport = "TEST FIELD";
  summary.survey.runway = "09";
  summary.survey.speed = speed;
  summary.survey.deviceNumber = device;
  summary.survey.maintenancePlanningLevel = 52;
  summary.survey.minimumLevel = 42;
  summary.survey.date = dateOfDays(day);
  summary.fromFt = 0;
  summary.toFt = 9000;
  summary.thirdAverage = {52 + margin, 52 + margin, 52 + margin};
  summary.path = "s" + std::to_string(day) + ".csv";
  return summary;
}

std::vector<RunwayHistory> exampleHistories() {
  std::vector<SurveySummary> summaries;
  for (std::size_t i = 0; i < 8; ++i) summaries.push_back(surveyOf("09L", i, 7));
  // Neither index reaches 9, so both surveys of 27R keep a reading at point 1: 44 and 45.
  for (std::size_t i = 0; i < 2; ++i) summaries.push_back(surveyOf("27R", i, 9));
  return runwayHistories(std::move(summaries),
                         [](const SurveySummary&, const SurveySummary&) { return false; });
}

}  // namespace musurvey::testing

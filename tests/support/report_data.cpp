/*
 * Fills a session with one of two fixed surveys, a single run of four points or eleven runs of
 * three. Readings and flags are both entered by hand, so the flags do not come from an evaluation,
 * and the averages are left as they were. Runs and points count from 1 in the data but from 0 in
 * the tables here, hence the shifted indexes.
 */
#include "support/report_data.h"

#include "support/flag_texts.h"

namespace musurvey::testing {
namespace {

// Each start is computed from the first, and each end is the next start: 9500, 250 and 3 give
// 9500-9750, 9750-10000 and 10000-10250. Slot 0 and the slots after `count` are not touched.
void fillIntervals(TestDataSet& data, float start, float interval, int count) {
  data.maxPointCount = count;
  for (int p = 1; p <= count; ++p) {
    data.intervalStart[p] = start + interval * static_cast<float>(p - 1);
    data.intervalEnd[p] = data.intervalStart[p] + interval;
  }
}

}  // namespace

void fillSingleRunSurvey(Session& session) {
  session.settings.airportName = "MIDWAY INTL";
  session.settings.deviceName = "ML AVIATION MU-METER";
  TestDataSet& data = session.data;
  data.runway = "09L";
  data.operatorNote = "AFTER RAIN";
  data.speed = TestSpeed::forty;
  data.testType = TestType::single;
  data.runCount = 1;
  data.runLabel[1] = "       ";
  fillIntervals(data, 500, 500, 4);
  const float readings[] = {45, 38, 0, 44.5f};
  const char* flags[] = {"", "**", "", "*"};
  for (int p = 1; p <= 4; ++p) {
    data.reading[1][p] = readings[p - 1];
    data.flag[1][p] = flagOf(flags[p - 1]);
  }
}

void fillElevenRunSurvey(Session& session) {
  session.settings.airportName = "GREATER ROCHESTER INTERNATIONAL";
  session.settings.deviceName = "AIRPORT SURFACE FRICTION TESTER (SAAB)";
  TestDataSet& data = session.data;
  data.runway = "28";
  data.operatorNote = "";
  data.speed = TestSpeed::sixty;
  data.testType = TestType::multiple;
  data.runCount = 11;
  // The blank before C/L makes it four characters long like the other labels.
  const char* labels[] = {"30'L", "25'L", "20'L", "15'L", "10'L", " C/L",
                          "10'R", "15'R", "20'R", "25'R", "30'R"};
  for (int r = 1; r <= 11; ++r) data.runLabel[r] = labels[r - 1];
  fillIntervals(data, 9500, 250, 3);
  // Row by row (points 1 to 3), run by run.
  const float readings[3][11] = {
      {52, 48, 41, 39, 60, 62, 58, 44, 40, 35, 30},
      {-5, 47, 99.5f, 61, 55, 0, 50, 49, 48, 47, 46},
      {50, 100, 50, 50, 50, -12, 50, 50, 50, 50, 9},
  };
  const char* flags[3][11] = {
      {"", "", "*", "**", "", "", "", "", "*", "!!", "!!"},
      {"**", "", "", "", "", "", "", "", "", "", ""},
      {"", "", "", "", "", "**", "", "", "", "", "!!"},
  };
  for (int p = 1; p <= 3; ++p) {
    for (int r = 1; r <= 11; ++r) {
      // The tables go by point, then run, and the data by run, then point: readings[1][2], which
      // is 99.5, becomes reading[3][2], point 2 of run 3.
      data.reading[r][p] = readings[p - 1][r - 1];
      data.flag[r][p] = flagOf(flags[p - 1][r - 1]);
    }
  }
}

}  // namespace musurvey::testing

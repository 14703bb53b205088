#pragma once

#include <random>

#include "records/test_data_set.h"

namespace musurvey::bench {

// The largest data set: 11 runs of 48 readings of 500 feet from 500 feet, around the levels of
// device 2 at FORTY, with an occasional reading not obtained, laid out as a multiple-pass test
// with a centerline run.
inline TestDataSet fullDataSet() {
  TestDataSet data;
  data.runway = "28";
  data.operatorNote = "WET, AFTER RAIN";
  data.speed = TestSpeed::forty;
  data.testType = TestType::multiple;
  data.maintenancePlanningLevel = 52;
  data.minimumLevel = 42;
  data.runCount = maxRuns;
  data.firstRun = 1;
  data.lastRun = maxRuns;
  data.pointCount = maxPoints;
  data.maxPointCount = maxPoints;
  const char* labels[maxRuns] = {"25'L", "20'L", "15'L", "10'L", " 5'L", " C/L",
                                 " 5'R", "10'R", "15'R", "20'R", "25'R"};
  for (int r = 1; r <= maxRuns; ++r) data.runLabel[r] = labels[r - 1];
  for (int p = 1; p <= maxPoints + 1; ++p) {
    data.intervalStart[p] = 500.0f * static_cast<float>(p);
    data.intervalEnd[p] = data.intervalStart[p] + 500;
  }
  std::mt19937 engine(1);
  for (int r = 1; r <= maxRuns; ++r) {
    for (int p = 1; p <= maxPoints; ++p) {
      data.reading[r][p] = engine() % 20 == 0 ? 0 : static_cast<float>(25 + engine() % 41);
    }
  }
  return data;
}

}  // namespace musurvey::bench

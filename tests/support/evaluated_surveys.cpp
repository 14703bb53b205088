/*
 * Builds a complete survey from typed runs without any screen: settings first, then readings, then
 * the interval bounds, and evaluation last, because it works on the data filled in before. Runs
 * and points count from 1 in the data set but from 0 in the vectors.
 */
#include "support/evaluated_surveys.h"

#include <algorithm>

#include "evaluation/evaluate_run.h"

namespace musurvey::testing {

TestDataSet evaluatedSurvey(const std::string& runway, float interval, float startFt,
                            const std::vector<TypedRun>& runs) {
  TestDataSet data;
  data.runway = runway;
  data.speed = TestSpeed::forty;
  data.maintenancePlanningLevel = 52;
  data.minimumLevel = 42;
  data.testType =
      runs.size() == 1 && runs[0].label == "       " ? TestType::single : TestType::multiple;
  data.runCount = static_cast<int>(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int run = static_cast<int>(r) + 1;
    data.runLabel[run] = runs[r].label;
    const std::vector<float>& readings = runs[r].readings;
    for (std::size_t p = 0; p < readings.size(); ++p) data.reading[run][p + 1] = readings[p];
    // Runs may differ in length; the longest decides how many intervals are laid out.
    data.maxPointCount = std::max(data.maxPointCount, static_cast<int>(readings.size()));
  }
  for (int p = 1; p <= data.maxPointCount; ++p) {
    // With start 500 and interval 500, point 3 runs from 1500 to 2000.
    data.intervalStart[p] = startFt + interval * static_cast<float>(p - 1);
    data.intervalEnd[p] = data.intervalStart[p] + interval;
  }
  for (int r = 1; r <= data.runCount; ++r) evaluateRun(data, interval, r);
  return data;
}

}  // namespace musurvey::testing

/*
 * Clamps the stored counts, a negative one to 0, as loop bounds; flagClass relies on its caller
 * for indices in range.
 */
#include "profile/evaluated_survey.h"

#include <algorithm>

namespace musurvey {

int reportedRuns(const TestDataSet& data) {
  return std::clamp(data.runCount, 0, maxRuns);
}

int reportedIntervals(const TestDataSet& data) {
  return std::clamp(data.maxPointCount, 0, maxPoints);
}

int flagClass(const TestDataSet& data, int run, int point) {
  return static_cast<int>(data.flag[run][point]);
}

}  // namespace musurvey

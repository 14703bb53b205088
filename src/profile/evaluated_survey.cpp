#include "profile/evaluated_survey.h"

#include <algorithm>

#include "evaluation/flags.h"

namespace musurvey {

int reportedRuns(const TestDataSet& data) {
  return std::clamp(data.runCount, 0, maxRuns);
}

int reportedIntervals(const TestDataSet& data) {
  return std::clamp(data.maxPointCount, 0, maxPoints);
}

int flagClass(const TestDataSet& data, int run, int point) {
  const std::string& flag = data.flag[run][point];
  if (flag == flag::immediate) return 3;
  if (flag == flag::corrective) return 2;
  if (flag == flag::marginal) return 1;
  return 0;
}

}  // namespace musurvey

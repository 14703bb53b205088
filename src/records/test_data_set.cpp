/*
 * Empties the used part of a test's tables, then the speed and point count.
 */
#include "records/test_data_set.h"

#include <algorithm>

namespace musurvey {

void resetForNextDataSet(TestDataSet& data) {
  // Taken before maxPointCount is zeroed at the end; a count of 60 is held to the last slot, 50.
  const int lastPoint = std::clamp(data.maxPointCount, 0, pointSlots - 1);
  const int lastRun = std::clamp(data.runCount, 0, runSlots - 1);
  for (int p = 0; p <= lastPoint; ++p) {
    data.intervalStart[p] = 0;
    data.intervalEnd[p] = 0;
    for (int r = 1; r <= lastRun; ++r) {
      data.reading[r][p] = 0;
      data.average[r][p] = 0;
      data.flag[r][p] = Flag::none;
      data.runOffset[r] = 0;
      data.runLabel[r].clear();
    }
  }
  data.speed = TestSpeed::unset;
  data.maxPointCount = 0;
}

}  // namespace musurvey

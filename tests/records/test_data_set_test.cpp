/*
 * Fills a data set, resets it for the next one and checks that the runway stays while the reading,
 * speed and point count are cleared.
 */
#include <gtest/gtest.h>

#include "records/test_data_set.h"

namespace musurvey {
namespace {

TEST(TestDataSet, ResetClearsReadingsButKeepsRunway) {
  TestDataSet data;
  data.runway = "09L";
  data.maxPointCount = 2;
  data.runCount = 1;
  data.reading[1][2] = 52;
  data.speed = TestSpeed::forty;
  resetForNextDataSet(data);
  EXPECT_EQ(data.runway, "09L");
  EXPECT_EQ(data.reading[1][2], 0);
  EXPECT_EQ(speedWord(data.speed), "");
  EXPECT_EQ(data.maxPointCount, 0);
}

}  // namespace
}  // namespace musurvey

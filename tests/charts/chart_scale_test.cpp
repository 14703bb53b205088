/*
 * Checks the range and tick step chartScale gives the mu and feet axes, and where readingFeet puts
 * a reading along the feet. The tests build a single-run data set with runOf from a plain list of
 * readings, and compare the results exactly, without a tolerance.
 */
#include "charts/chart_scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace musurvey {
namespace {

// Points are counted from 1 in the data set and from 0 in the vector, hence the p - 1. With start
// 500 and interval 250, point 3 covers 1000 to 1250.
TestDataSet runOf(std::vector<float> readings, float start = 500, float interval = 500) {
  TestDataSet data;
  data.testType = TestType::single;
  data.runCount = 1;
  data.maxPointCount = static_cast<int>(readings.size());
  for (int p = 1; p <= data.maxPointCount; ++p) {
    data.intervalStart[p] = start + interval * static_cast<float>(p - 1);
    data.intervalEnd[p] = data.intervalStart[p] + interval;
    data.reading[1][p] = readings[static_cast<std::size_t>(p - 1)];
  }
  return data;
}

struct MuCase {
  std::vector<float> readings;
  double low;
  double high;
  double step;
};

TEST(ChartScale, MuRunsFromZeroToAHundredOrTheHighestReadingAndDownToANegativeOne) {
  const float infinite = std::numeric_limits<float>::infinity();
  // With -45 and 60, tens would run from -50 to 100, which is 15 steps, so the step becomes 20 and
  // the low end moves out to -60.
  const MuCase cases[] = {
      {{60, 50, 40}, 0, 100, 10},   {{}, 0, 100, 10},          {{100}, 0, 100, 10},
      {{101}, 0, 110, 10},          {{121}, 0, 140, 20},  // more than 12 steps of 10: steps of 20
      {{130, 0}, 0, 140, 20},       {{-12, 60}, -20, 100, 10}, {{-45, 60}, -60, 100, 20},
      {{1234, 60}, 0, 1400, 200},   {{0, 0}, 0, 100, 10},  // readings not obtained take no part
      {{infinite, 60}, 0, 100, 10},
  };
  for (const MuCase& c : cases) {
    const AxisRange mu = chartScale(runOf(c.readings)).mu;
    EXPECT_EQ(mu.low, c.low) << ::testing::PrintToString(c.readings);
    EXPECT_EQ(mu.high, c.high) << ::testing::PrintToString(c.readings);
    EXPECT_EQ(mu.step, c.step) << ::testing::PrintToString(c.readings);
  }
}

TEST(ChartScale, FeetRunFromTheFirstIntervalsStartToTheLastIntervalsEnd) {
  const AxisRange short250 = chartScale(runOf({60, 60, 60}, 500, 250)).feet;
  EXPECT_EQ(short250.low, 500);
  EXPECT_EQ(short250.high, 1250);
  EXPECT_EQ(short250.step, 100);
  EXPECT_EQ(short250.ticks(), (std::vector<double>{500, 600, 700, 800, 900, 1000, 1100, 1200}));

  const AxisRange full = chartScale(runOf(std::vector<float>(48, 60), 500, 500)).feet;
  EXPECT_EQ(full.low, 500);
  EXPECT_EQ(full.high, 24500);
  EXPECT_EQ(full.step, 2000);
  // Ticks are multiples of the step, not counted from the low end, so an axis that begins at 500
  // has its first tick at 2000.
  EXPECT_EQ(full.ticks().front(), 2000);
  EXPECT_EQ(full.ticks().back(), 24000);
  const AxisRange longer = chartScale(runOf(std::vector<float>(48, 60), 500, 600)).feet;
  EXPECT_EQ(longer.step, 2500);  // 28,800 feet: more than 12 steps of 2,000

  // Intervals only a data set without readings has.
  const AxisRange none = chartScale(runOf({})).feet;
  EXPECT_EQ(none.low, 0);
  EXPECT_EQ(none.high, 500);
}

TEST(ChartScale, AReadingStandsInTheMiddleOfItsInterval) {
  const TestDataSet data = runOf({60, 60}, 500, 250);
  EXPECT_EQ(readingFeet(data, 1), 625);
  EXPECT_EQ(readingFeet(data, 2), 875);
}

}  // namespace
}  // namespace musurvey

/*
 * Checks how selectLevels fills the two friction levels of a data set from a device number and a
 * speed. One test walks devices 1 to 8 at both speeds, the next reuses one data set across calls,
 * and the last passes numbers that match no device. The expected levels are spelled out here, so
 * changing a level means changing its row too.
 */
#include "evaluation/friction_levels.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace musurvey {
namespace {

struct LevelCase {
  float device;
  std::string speedWord;
  float maintenancePlanning;
  float minimum;
};

TEST(SelectLevels, CopiesTheLevelsOfTheDeviceAtTheSpeed) {
  const LevelCase cases[] = {
      {1, "FORTY", 60, 50},
      {1, "SIXTY", 47, 34},
      {2, "FORTY", 52, 42},
      {2, "SIXTY", 38, 26},
      {3, "FORTY", 60, 50},
      {3, "SIXTY", 54, 41},
      {4, "FORTY", 60, 50},
      {4, "SIXTY", 47, 34},
      {5, "FORTY", 53, 43},
      {5, "SIXTY", 36, 24},
      {6, "FORTY", 52, 45},
      {6, "SIXTY", 42, 32},
      {7, "FORTY", 57, 48},
      {7, "SIXTY", 52, 42},
      {8, "FORTY", 60, 50},
      {8, "SIXTY", 47, 34},
      // Only "SIXTY" selects the SIXTY levels; every other word selects FORTY.
      {2, "", 52, 42},
      {2, "sixty", 52, 42},
      {2, "SIXTY ", 52, 42},
  };
  for (const LevelCase& c : cases) {
    // The quotes make a trailing blank visible in a failure, as in 'SIXTY '.
    SCOPED_TRACE("device " + std::to_string(c.device) + " at '" + c.speedWord + "'");
    TestDataSet data;
    // 99 and 98 occur in no row, so a level left unwritten fails the comparison.
    data.maintenancePlanningLevel = 99;
    data.minimumLevel = 98;
    // A word that names no speed leaves the data set with its speed unset.
    selectLevels(c.device, speedOfWord(c.speedWord).value_or(TestSpeed::unset), data);
    EXPECT_EQ(data.maintenancePlanningLevel, c.maintenancePlanning);
    EXPECT_EQ(data.minimumLevel, c.minimum);
  }
}

TEST(SelectLevels, ASecondDataSetOverwritesBothLevels) {
  TestDataSet data;
  selectLevels(2, TestSpeed::forty, data);
  // Both levels differ between the speeds (52 and 42 become 38 and 26), so a stale one shows.
  selectLevels(2, TestSpeed::sixty, data);  // the other speed
  EXPECT_EQ(data.maintenancePlanningLevel, 38);
  EXPECT_EQ(data.minimumLevel, 26);
  selectLevels(5, TestSpeed::sixty, data);  // the device changed on the setup screen
  EXPECT_EQ(data.maintenancePlanningLevel, 36);
  EXPECT_EQ(data.minimumLevel, 24);
}

TEST(SelectLevels, ADeviceNumberOutsideTheTableWritesNothing) {
  // 2.5 and 1.0001 must not be cut to device 2 or 1; NaN compares false with everything, so it
  // slips past a check like "below 1 or above 8".
  const float outside[] = {0, 9, -1, 2.5f, 1.0001f, std::numeric_limits<float>::quiet_NaN()};
  for (float device : outside) {
    SCOPED_TRACE(device);
    TestDataSet fresh;
    selectLevels(device, TestSpeed::forty, fresh);
    EXPECT_EQ(fresh.maintenancePlanningLevel, 0);
    EXPECT_EQ(fresh.minimumLevel, 0);

    // Levels already set must survive; the fresh data set alone could not tell an untouched level
    // from one reset to 0.
    TestDataSet second;
    selectLevels(6, TestSpeed::sixty, second);
    selectLevels(device, TestSpeed::forty, second);
    EXPECT_EQ(second.maintenancePlanningLevel, 42);
    EXPECT_EQ(second.minimumLevel, 32);
  }
}

}  // namespace
}  // namespace musurvey

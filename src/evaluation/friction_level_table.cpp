/*
 * Compares the device number as a float with each row's position plus one, so 2 picks row 1, while
 * 2.5 matches no row and neither level is written.
 */
#include "evaluation/friction_level_table.h"

namespace musurvey {

void selectLevels(float deviceNumber, std::string_view speedWord, TestDataSet& data) {
  for (std::size_t row = 0; row < FrictionLevelTable.size(); ++row) {
    if (deviceNumber != static_cast<float>(row + 1)) continue;
    const DeviceFrictionLevels& device = FrictionLevelTable[row];
    const FrictionLevels& levels = speedWord == "SIXTY" ? device.sixty : device.forty;
    data.maintenancePlanningLevel = levels.maintenancePlanning;
    data.minimumLevel = levels.minimum;
    return;
  }
}

}  // namespace musurvey

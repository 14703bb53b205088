/*
 * Looks the device up once and takes both levels from the same speed column; without an entry it
 * returns before either is written.
 */
#include "evaluation/friction_levels.h"

#include "records/measuring_devices.h"

namespace musurvey {

void selectLevels(float deviceNumber, TestSpeed speed, TestDataSet& data) {
  const std::optional<DeviceEntry> device = deviceEntry(deviceNumber);
  if (!device) return;
  const FrictionLevels& levels = speed == TestSpeed::sixty ? device->sixty : device->forty;
  data.maintenancePlanningLevel = levels.maintenancePlanning;
  data.minimumLevel = levels.minimum;
}

}  // namespace musurvey

#include "evaluation/friction_levels.h"

#include "records/measuring_devices.h"

namespace musurvey {

void selectLevels(float deviceNumber, std::string_view speedWord, TestDataSet& data) {
  const std::optional<DeviceEntry> device = deviceEntry(deviceNumber);
  if (!device) return;
  const FrictionLevels& levels = speedWord == "SIXTY" ? device->sixty : device->forty;
  data.maintenancePlanningLevel = levels.maintenancePlanning;
  data.minimumLevel = levels.minimum;
}

}  // namespace musurvey

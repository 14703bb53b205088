#pragma once

#include "records/test_data_set.h"

namespace musurvey {

// Copies the levels of the device at the test speed (records/measuring_devices.h) into the data
// set: the SIXTY levels at SIXTY, the FORTY levels otherwise (also while the speed is unset). A
// device number that is not exactly one of 1 to 8 writes nothing, so the data set keeps the
// levels it had.
void selectLevels(float deviceNumber, TestSpeed speed, TestDataSet& data);

}  // namespace musurvey

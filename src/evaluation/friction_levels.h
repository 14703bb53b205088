#pragma once

#include <string_view>

#include "records/test_data_set.h"

namespace musurvey {

// Copies the levels of the device at the test speed (records/measuring_devices.h) into the data
// set: the SIXTY levels for "SIXTY", the FORTY levels for any other word. A device number that is
// not exactly one of 1 to 8 writes nothing, so the data set keeps the levels it had.
void selectLevels(float deviceNumber, std::string_view speedWord, TestDataSet& data);

}  // namespace musurvey

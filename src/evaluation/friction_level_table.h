#pragma once

#include <array>
#include <string_view>

#include "entry/test_data_set.h"

namespace musurvey {

struct FrictionLevels {
  float maintenancePlanning;
  float minimum;
};

struct DeviceFrictionLevels {
  FrictionLevels forty;
  FrictionLevels sixty;
};

// Maintenance-planning and minimum level of the eight measuring devices at FORTY and at SIXTY,
// in the order of the device menu: row 0 is device 1.
inline constexpr std::array<DeviceFrictionLevels, 8> FrictionLevelTable = {{
    {{60, 50}, {47, 34}},  // 1 AIRPORT SURFACE FRICTION TESTER (SAAB)
    {{52, 42}, {38, 26}},  // 2 ML AVIATION MU-METER
    {{60, 50}, {54, 41}},  // 3 K. J. LAW RUNWAY FRICTION TESTER
    {{60, 50}, {47, 34}},  // 4 AIRPORT TECHNOLOGY SAFEGATE FRICTION TESTER (SAAB)
    {{53, 43}, {36, 24}},  // 5 FINDLAY, IRVINE, LTD. GRIPTESTER
    {{52, 45}, {42, 32}},  // 6 NORSEMETER RUNAR
    {{57, 48}, {52, 42}},  // 7 TATRA FRICTION TESTER
    {{60, 50}, {47, 34}},  // 8 AIRPORT EQUIPMENT COMPANY SKIDDOMETER
}};

// Copies the levels of the device at the test speed into the data set: the SIXTY levels for
// "SIXTY", the FORTY levels for any other word. A device number that is not exactly one of 1 to 8
// writes nothing, so the data set keeps the levels it had.
void selectLevels(float deviceNumber, std::string_view speedWord, TestDataSet& data);

}  // namespace musurvey

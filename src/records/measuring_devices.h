#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace musurvey {

struct FrictionLevels {
  float maintenancePlanning;
  float minimum;
};

// One friction measuring device: the line the device screen lists, the name the settings store
// and the report shows, and its maintenance-planning and minimum levels at FORTY and at SIXTY.
struct DeviceEntry {
  std::string_view menuLine;
  std::string_view storedName;
  FrictionLevels forty;
  FrictionLevels sixty;
};

inline constexpr int deviceCount = 8;

// Devices 1 to 8 in order. Device 4's stored name leaves out the maker named in its menu line.
inline constexpr std::array<DeviceEntry, deviceCount> deviceTable{{
    {"1 - AIRPORT SURFACE FRICTION TESTER (SAAB)",
     "AIRPORT SURFACE FRICTION TESTER (SAAB)",
     {60, 50},
     {47, 34}},
    {"2 - ML AVIATION MU-METER", "ML AVIATION MU-METER", {52, 42}, {38, 26}},
    {"3 - K. J. LAW RUNWAY FRICTION TESTER",
     "K. J. LAW RUNWAY FRICTION TESTER",
     {60, 50},
     {54, 41}},
    {"4 - AIRPORT TECHNOLOGY SAFEGATE FRICTION TESTER (SAAB)",
     "SAFEGATE FRICTION TESTER (SAAB)",
     {60, 50},
     {47, 34}},
    {"5 - FINDLAY, IRVINE, LTD. GRIPTESTER",
     "FINDLAY, IRVINE, LTD. GRIPTESTER",
     {53, 43},
     {36, 24}},
    {"6 - NORSEMETER RUNAR", "NORSEMETER RUNAR", {52, 45}, {42, 32}},
    {"7 - TATRA FRICTION TESTER", "TATRA FRICTION TESTER", {57, 48}, {52, 42}},
    {"8 - AIRPORT EQUIPMENT COMPANY SKIDDOMETER",
     "AIRPORT EQUIPMENT COMPANY SKIDDOMETER",
     {60, 50},
     {47, 34}},
}};

// The table entry of a device number that is exactly one of 1 to 8; nothing for any other value
// (fractions, negatives, 0, 9 and above).
inline std::optional<DeviceEntry> deviceEntry(float deviceNumber) {
  for (int number = 1; number <= deviceCount; ++number) {
    if (deviceNumber == static_cast<float>(number)) return deviceTable[number - 1];
  }
  return std::nullopt;
}

}  // namespace musurvey

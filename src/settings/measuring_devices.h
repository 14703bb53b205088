#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace musurvey {

// One friction measuring device: the line the device screen lists and the name the settings
// store and the report shows.
struct DeviceEntry {
  std::string_view menuLine;
  std::string_view storedName;
};

inline constexpr int deviceCount = 8;

// Devices 1 to 8 in order. Device 4's stored name leaves out the maker named in its menu line.
inline constexpr std::array<DeviceEntry, deviceCount> deviceTable{{
    {"1 - AIRPORT SURFACE FRICTION TESTER (SAAB)", "AIRPORT SURFACE FRICTION TESTER (SAAB)"},
    {"2 - ML AVIATION MU-METER", "ML AVIATION MU-METER"},
    {"3 - K. J. LAW RUNWAY FRICTION TESTER", "K. J. LAW RUNWAY FRICTION TESTER"},
    {"4 - AIRPORT TECHNOLOGY SAFEGATE FRICTION TESTER (SAAB)", "SAFEGATE FRICTION TESTER (SAAB)"},
    {"5 - FINDLAY, IRVINE, LTD. GRIPTESTER", "FINDLAY, IRVINE, LTD. GRIPTESTER"},
    {"6 - NORSEMETER RUNAR", "NORSEMETER RUNAR"},
    {"7 - TATRA FRICTION TESTER", "TATRA FRICTION TESTER"},
    {"8 - AIRPORT EQUIPMENT COMPANY SKIDDOMETER", "AIRPORT EQUIPMENT COMPANY SKIDDOMETER"},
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

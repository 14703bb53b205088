#pragma once

#include <string>

namespace musurvey {

// The settings that hold from one run to the next; stored in "HEADER" between runs.
struct SessionSettings {
  // The settings are those confirmed in "HEADER" and unchanged since ("1" as its first line).
  bool configured = false;
  std::string airportName;
  std::string deviceName;
  float deviceNumber = 0;  // 1 to 8 once chosen
  std::string dataPath;
  float averagingInterval = 0;  // 250 or 500 once chosen
  std::string printerPort;      // its last character is the port digit
};

// The two averaging intervals a survey can use, in feet.
inline bool isAveragingInterval(float interval) {
  return interval == 250 || interval == 500;
}

}  // namespace musurvey

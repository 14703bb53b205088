#pragma once

#include <string>

namespace musurvey {

// The settings that hold from one run to the next; stored in "HEADER" between runs.
struct SessionSettings {
  std::string configuredFlag;  // "1" when unchanged since read from the file, "0" otherwise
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

/*
 * Maps a null file to error 52 and a printer device name to its zero-based port index.
 */
#include "platform/devices.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"

namespace musurvey {

OutputFile& openedFile(OutputFile* file) {
  if (file == nullptr) raiseError(errnum::badFileNumber);
  return *file;
}

std::optional<int> printerPortOf(const std::string& deviceName) {
  if (deviceName.size() != 5 || deviceName[4] != ':') return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    // Setting bit 0x20 folds 'L' (0x4C) to 'l' (0x6C), so "LPT2:" yields 1.
    if ((deviceName[i] | 0x20) != "lpt"[i]) return std::nullopt;
  }
  if (deviceName[3] < '1' || deviceName[3] > '3') return std::nullopt;
  return deviceName[3] - '1';
}

}  // namespace musurvey

/*
 * Turns a date and a runway into text that can be part of a file name.
 */
#include "settings/file_name_parts.h"

namespace musurvey {

std::string dateStamp(const CalendarDate& date) {
  const std::string mmddyyyy = dateText(date);
  // Skips the separators and the century: 03-07-2024 gives 03, 07 and 24, so 030724.
  return mmddyyyy.substr(0, 2) + mmddyyyy.substr(3, 2) + mmddyyyy.substr(8, 2);
}

std::string runwayForFileName(std::string_view runway) {
  constexpr std::size_t longest = 64;
  std::string kept;
  constexpr std::string_view refusedByMedia = "?*\"<>|\x7f";  // on FAT sticks; DEL anywhere
  for (char c : runway) {
    // Without the cast, bytes above 127 would be negative where char is signed and be dropped as
    // control characters.
    const bool refused = c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32 ||
                         refusedByMedia.find(c) != std::string_view::npos;
    if (!refused && kept.size() < longest) kept += c;
  }
  return kept;
}

}  // namespace musurvey

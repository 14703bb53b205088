#pragma once

#include "session/session.h"

namespace musurvey {

// The file that keeps the settings between runs, in the current directory.
inline constexpr const char* configurationFileName = "HEADER";
// Seven lines of at most 255 characters each take under two kilobytes; a larger "HEADER" is none
// that the system wrote, and is refused as a bad file instead of being read whole.
inline constexpr std::size_t largestConfigurationFile = 4096;

// Reads "HEADER" into the settings and tells whether they are confirmed: its first line is "1"
// and it names a device 1 to 8 and an averaging interval of 250 or 500.
// A missing file is created empty by the error trap and a short one deleted before the read
// starts again; values read before such a failure stay in the settings. When the file is not
// confirmed, configured becomes false and the other fields keep what they held.
bool readConfiguration(Session& session);

// Writes the seven lines of "HEADER" from the settings, the first "1", unless they are configured
// already (then the file is left untouched). configured itself is not changed.
void saveConfiguration(Session& session);

}  // namespace musurvey

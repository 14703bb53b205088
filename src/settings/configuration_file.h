#pragma once

#include "session/session.h"

namespace musurvey {

// The file that keeps the settings between runs, in the current directory.
inline constexpr const char* configurationFileName = "HEADER";
// Seven lines of at most 255 characters each take under two kilobytes; a larger "HEADER" is none
// that the system wrote, and is refused as a bad file instead of being read whole.
inline constexpr std::size_t largestConfigurationFile = 4096;

// Whether settings read from "HEADER" can be used as they stand: a device the level table does
// not know, or an interval the entry cannot use, would give reports without flags or distances
// past any number, and a control byte in a text (no typed answer holds one) would act on the
// screen and the printer. Such a file counts as not configured, and the setup screens offer what
// it holds.
bool isUsableConfiguration(const SessionSettings& settings);

// The six lines after the first of "HEADER", each field stored as soon as it is read (the names
// may hold commas, so they are read as whole lines). Raises the file's errors (62 for a file that
// ends too early).
void readSettingsLines(InputFile& file, SessionSettings& settings);

// Reads "HEADER" into the settings and tells whether they are confirmed: its first line is "1"
// and its values are usable (isUsableConfiguration).
// A missing file is created empty by the error trap and a short one deleted before the read
// starts again; values read before such a failure stay in the settings. When the file is not
// confirmed, configured becomes false and the other fields keep what they held.
bool readConfiguration(Session& session);

// Writes the seven lines of "HEADER" from the settings, the first "1", unless they are configured
// already (then the file is left untouched). configured itself is not changed.
void saveConfiguration(Session& session);

}  // namespace musurvey

#pragma once

#include <string>

#include "platform/clock.h"
#include "session/session.h"

namespace musurvey {

// The path screen, the last of the setup screens. A typed path replaces dataPath and marks the
// settings as changed; RETURN alone keeps the path, even an empty one. Ends with prepareDataPath,
// except when reached through the path re-entry (pathReentry is then cleared instead).
void enterDataPath(Session& session);

// Creates the data directory unless the path is exactly "A:" or "B:" (an existing directory is
// passed over by the trap, an unusable path leads to the path re-entry), then forms
// counterFileName from the path, today's date and the runway of the current data set.
void prepareDataPath(Session& session);

// The name of the report counter file: the path, a backslash, MMDDYY, "00." and the runway.
// Characters of the runway that could lead out of the data path (backslash, slash, colon and
// control characters) are left out.
std::string counterFileName(const std::string& dataPath, const CalendarDate& date,
                            const std::string& runway);

// The "UNABLE TO CREATE DIRECTORY" screen followed by the path screen; the error trap calls it
// for an unusable path (76, 64) after setting pathReentry, then repeats the failed step.
void reenterDataPath(Session& session);

}  // namespace musurvey

#pragma once

#include <string>

#include "platform/clock.h"
#include "session/session.h"

namespace musurvey {

// The path screen, the last of the setup screens. A typed path replaces dataPath and marks the
// settings as changed; RETURN alone keeps the path, even an empty one. Ends with prepareDataPath.
void enterDataPath(Session& session);

// Creates the data directory, removes the temporary files older than a day that killed saves
// left there, and notes today as the day that names the path's report counter.
void prepareDataPath(Session& session);

// Whether the data path names a directory to create: every path but exactly "A:" and "B:".
bool hasDataDirectory(const std::string& dataPath);

// Creates the directory named by dataPath as the step `statement`, unless the path is exactly
// "A:" or "B:": an existing directory is passed over by the trap, an unusable path leads to the
// path re-entry and the creation is repeated for the new path.
void createDataDirectory(Session& session, int statement);

// The name of the report counter file: the path, a backslash, MMDDYY and "00.". One counter
// serves every runway of the day, so the name never holds the runway (with it, the counter
// file's name could be that of an existing report).
std::string counterFileName(const std::string& dataPath, const CalendarDate& date);

// The "UNABLE TO CREATE DIRECTORY" screen followed by the question of the path screen, without
// prepareDataPath: the error trap calls it for an unusable path (76, 64), then repeats the
// failed step.
void reenterDataPath(Session& session);

}  // namespace musurvey

#pragma once

namespace musurvey {

struct Session;

// The "UNABLE TO CREATE DIRECTORY" screen followed by the path screen; the error trap calls it
// for an unusable path (76, 64) after setting pathReentry, then repeats the failed step.
void reenterDataPath(Session& session);

}  // namespace musurvey

#pragma once

#include "session/session.h"

namespace musurvey {

// Brings the settings into being at start-up, in order: reads "HEADER"; confirmed settings go to
// the confirmation screen, others through the setup screens; once accepted, the data directory is
// prepared and the counter file name formed; the file is written when the settings did not come
// unchanged from it.
void configureSettings(Session& session);

}  // namespace musurvey

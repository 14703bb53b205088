#include "app/stages.h"

#include "app/session.h"
#include "settings/path_reentry.h"

namespace musurvey {

// The stages are wired in here as their subsystems arrive.
void configureSession(Session&) {}

void runDataSetStages(Session& session) {
  session.console.clearScreen();
  session.console.moveCursor(3, 1);
}

void reenterDataPath(Session& session) { session.pathReentry = false; }

}  // namespace musurvey

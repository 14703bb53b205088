#include "app/stages.h"

#include "app/session.h"
#include "settings/start_up_settings.h"

namespace musurvey {

// The stages are wired in here as their subsystems arrive.
void configureSession(Session& session) {
  configureSettings(session);
}

void runDataSetStages(Session& session) {
  session.console.clearScreen();
  session.console.moveCursor(3, 1);
}

}  // namespace musurvey

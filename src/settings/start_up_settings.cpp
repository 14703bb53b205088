/*
 * Picks confirmation or full entry by whether stored settings could be read, then prepares the
 * data path before saving.
 */
#include "settings/start_up_settings.h"

#include "settings/configuration_file.h"
#include "settings/data_path.h"
#include "settings/setup_screens.h"

namespace musurvey {

void configureSettings(Session& session) {
  if (readConfiguration(session)) {
    confirmSettings(session);
  } else {
    runSetupScreens(session);
  }
  prepareDataPath(session);
  saveConfiguration(session);
}

}  // namespace musurvey

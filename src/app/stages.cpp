/*
 * Hands one Session by reference to the settings step and to the five stages of a data set, whose
 * order here is the order the operator meets.
 */
#include "app/stages.h"

#include "app/session.h"
#include "entry/identification.h"
#include "entry/reading_entry.h"
#include "evaluation/reentry_screens.h"
#include "report/destination.h"
#include "settings/start_up_settings.h"

namespace musurvey {

void configureSession(Session& session) {
  configureSettings(session);
}

void runDataSetStages(Session& session) {
  enterIdentification(session);
  enterReadings(session);
  askReentry(session);
  evaluateDataSet(session);
  chooseDestination(session);
}

}  // namespace musurvey

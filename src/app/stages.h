#pragma once

namespace musurvey {

struct Session;

// Start-up steps 5 to 8: the configuration read, setup or confirmation, the data path and the
// save of changed settings.
void configureSession(Session& session);

// Stages 1 to 5 of one data set: identification, readings, re-entry, evaluation, destination.
// Ends with a cleared screen and the cursor at row 3, column 1.
void runDataSetStages(Session& session);

}  // namespace musurvey

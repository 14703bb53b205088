#pragma once

namespace musurvey {

struct Session;

// The five screens that open a data set: runway, operator's note, speed (with the level
// selection of the configured device), start distance and test type, then applyTestType.
void enterIdentification(Session& session);

// Sets up the runs of the accepted test type: one run labelled with seven blanks for "S", the run
// layout screen for "M"; then the entry walks runs 1 to runCount.
void applyTestType(Session& session);

}  // namespace musurvey

#pragma once

#include "app/credit_lines.h"
#include "app/error_trap.h"
#include "session/session.h"

namespace musurvey {

// Start-up steps 1 to 4, then readConfigurationAndSetUp. Returns at the normal end ("N").
void startUp(Session& session, ErrorTrap& trap, const CreditLines& credits);

// Start-up steps 5 to 8 (configuration, setup, confirmation, data path, save), then the data-set
// cycle until the operator ends it. The trap's restart comes back here; nothing in memory is
// cleared by it.
void readConfigurationAndSetUp(Session& session, ErrorTrap& trap, const CreditLines& credits);

// The ten credit lines at the cursor, each followed by a line end.
void writeCredits(ConsoleScreen& console, const CreditLines& credits);

// The closing question; true for "Y", false for "N" (the keyboard toggles are then off).
bool askAnotherDataSet(ConsoleScreen& console);

}  // namespace musurvey

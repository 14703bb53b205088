#pragma once

#include "session/session.h"

namespace musurvey {

// The setup screens in their fixed order (airport, device, interval, printer port, data path),
// then the confirmation screen. Marks the settings as changed before the first screen.
void runSetupScreens(Session& session);

// The confirmation screen; returns once the operator accepts ("Y" or RETURN alone). Any other
// answer runs the setup screens again and comes back here.
void confirmSettings(Session& session);

// The single screens. Each offers the current value, when there is one, with "(RETURN if
// correct)"; RETURN alone keeps it.
void enterAirportName(Session& session);
void chooseDevice(Session& session);
void chooseAveragingInterval(Session& session);
void enterPrinterPort(Session& session);

}  // namespace musurvey

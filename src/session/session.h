#pragma once

#include <string>

#include "console/console_screen.h"
#include "errors/step_trap.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

// What every screen and operation works on: the seams to the host and the records of the run.
// Exactly one exists.
struct Session {
  Session(ConsoleScreen& console, Devices& devices, Clock& clock)
      : console(console), devices(devices), clock(clock) {}

  ConsoleScreen& console;
  Devices& devices;
  Clock& clock;
  StepTrap* trap = nullptr;  // armed at start-up, before any step runs

  SessionSettings settings;
  std::string counterFileName;  // the report counter file, formed from the data path
  int pathReentries = 0;  // how many path re-entries the trap has made, so that a step in the data
                          // path can tell that the path was given anew
  TestDataSet data;
};

}  // namespace musurvey

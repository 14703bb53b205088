#pragma once

#include <string>

#include "app/credit_lines.h"
#include "console/console_screen.h"
#include "entry/test_data_set.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "settings/session_settings.h"

namespace musurvey {

// The state of the error trap.
struct TrapState {
  bool busy = false;      // on while the trap handles an error
  int lastStatement = 0;  // the statement of the step most recently run under the trap
};

// Everything the system holds for one run of the program, with the seams to the host. Exactly
// one exists; every screen and operation works on it.
struct Session {
  Session(ConsoleScreen& console, Devices& devices, Clock& clock)
      : console(console), devices(devices), clock(clock) {}

  ConsoleScreen& console;
  Devices& devices;
  Clock& clock;

  SessionSettings settings;
  std::string inputFileName;    // the file last set out to be opened for reading
  std::string counterFileName;  // the report counter file, formed from the data path
  bool pathReentry = false;
  TestDataSet data;
  TrapState trap;
  CreditLines credits = defaultCreditLines();
};

}  // namespace musurvey

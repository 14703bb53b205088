#pragma once

#include <string>

#include "app/error_trap.h"
#include "platform/clock.h"
#include "session/session.h"
#include "support/fixed_clock.h"
#include "support/memory_devices.h"
#include "support/scripted_console.h"

namespace musurvey::testing {

// A Session on the given parts with the error trap armed, as start-up leaves it.
struct ArmedSession {
  ArmedSession(ConsoleScreen& console, Devices& devices, Clock& clock)
      : session(console, devices, clock) {
    session.trap = &trap;
  }

  Session session;
  ErrorTrap trap{session};
};

// A whole Session on a scripted console, in-memory devices and a fixed date (03-07-1996), with
// the error trap armed.
struct SessionFixture {
  explicit SessionFixture(const std::string& answers = "")
      : console(answers), session(console.console, devices, clock) {
    session.trap = &trap;
  }

  std::string row(int number) const { return console.row(number); }

  ScriptedConsole console;
  MemoryDevices devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session;
  ErrorTrap trap{session};
};

}  // namespace musurvey::testing

#pragma once

#include <string>

#include "app/session.h"
#include "platform/clock.h"
#include "support/memory_devices.h"
#include "support/scripted_console.h"

namespace musurvey::testing {

// A whole Session on a scripted console, in-memory devices and a fixed date (03-07-1996).
struct SessionFixture {
  explicit SessionFixture(const std::string& answers = "")
      : console(answers), session(console.console, devices, clock) {}

  std::string row(int number) const { return console.row(number); }

  ScriptedConsole console;
  MemoryDevices devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session;
};

}  // namespace musurvey::testing

#pragma once

#include <string>
#include <vector>

#include "app/session.h"
#include "platform/clock.h"
#include "platform/host_devices.h"
#include "support/scratch_directory.h"
#include "support/screen_dumps.h"
#include "support/scripted_console.h"

namespace musurvey::testing {

// A session on a scratch directory (C: is the directory, A: and B: its folders A and B), answers
// from a script, and the seventh of March 1996 as today.
struct ScriptedSession {
  explicit ScriptedSession(const std::string& answers)
      : console(answers), devices(scratch.path()), session(console.console, devices, clock) {}

  std::vector<ScreenDump> screens() const { return parseScreenDumps(console.screens.str()); }

  ScratchDirectory scratch;
  ScriptedConsole console;
  HostDevices devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session;
};

}  // namespace musurvey::testing

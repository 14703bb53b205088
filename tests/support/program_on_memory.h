#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/scripted_terminal.h"
#include "support/fixed_clock.h"
#include "support/memory_devices.h"
#include "support/screen_dumps.h"

namespace musurvey::testing {

struct ProgramRun {
  int status = -1;
  bool inputEnded = false;  // the answers ran out while one was awaited
  std::vector<ScreenDump> screens;
};

// Runs of the whole program in scripted mode, one after another, on in-memory devices that keep
// their files from one run to the next, on a fixed date (12-21-1993).
struct ProgramOnMemory {
  explicit ProgramOnMemory(const std::string& header) { devices.files["HEADER"] = header; }

  ProgramRun run(const std::string& answers) {
    std::istringstream input(answers);
    std::ostringstream output;
    ScriptedTerminal terminal(input, output);
    ProgramRun result;
    try {
      result.status = runProgram(terminal, devices, clock, defaultCreditLines(),
                                 [this] { return directoryHeld; });
    } catch (const InputEnded&) {
      result.inputEnded = true;
    }
    result.screens = parseScreenDumps(output.str());
    return result;
  }

  MemoryDevices devices;
  FixedClock clock{CalendarDate{12, 21, 1993}};
  bool directoryHeld = true;  // the lock of the current directory could be taken
};

}  // namespace musurvey::testing

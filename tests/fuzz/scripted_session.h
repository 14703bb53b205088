#pragma once

#include <sstream>
#include <string>

#include "app/program.h"
#include "fuzz/fuzz_check.h"
#include "platform/clock.h"
#include "platform/scripted_terminal.h"
#include "settings/configuration_file.h"
#include "support/fixed_clock.h"
#include "support/memory_devices.h"

namespace musurvey::fuzz {

// Runs the whole program in scripted mode on `devices`. The bytes of `input`
// before a first NUL are the "HEADER" the session finds, the lines after it the answers. The
// session ends normally, through the trap's failure report, or when the answers run out; anything
// else escapes to libFuzzer as a finding. No byte of a file or an answer may reach the screens as a
// control character. Returns the exit status, exitInputEnded when the answers ran out.
inline int runScriptedSession(testing::MemoryDevices& devices, std::string input) {
  if (const std::size_t nul = input.find('\0'); nul != std::string::npos) {
    devices.files[configurationFileName] = input.substr(0, nul);
    input.erase(0, nul + 1);
  }
  std::istringstream answers(input);
  std::ostringstream screens;
  ScriptedTerminal terminal(answers, screens);
  FixedClock clock{CalendarDate{3, 7, 1996}};
  int status = exitInputEnded;
  try {
    status = runProgram(terminal, devices, clock, defaultCreditLines());
    check(status == exitNormal || status == exitTrapFailure, "a known exit status");
  } catch (const InputEnded&) {
  }
  for (const unsigned char c : screens.str()) {
    check(c >= 32 || c == '\n' || c == '\f', "the screens hold no control characters");
  }
  return status;
}

}  // namespace musurvey::fuzz

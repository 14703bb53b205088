// A whole scripted session on any answers: lines of the input are the answers, and whatever
// stands before a first NUL byte is the "HEADER" the session finds. The session ends normally,
// through the trap's failure report, or when the answers run out; anything else escapes as a
// finding.
#include <sstream>

#include "app/program.h"
#include "fuzz/fuzz_check.h"
#include "platform/clock.h"
#include "platform/scripted_terminal.h"
#include "settings/configuration_file.h"
#include "support/memory_devices.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string answers = fuzz::bytesOf(data, size);
  testing::MemoryDevices devices;
  if (const std::size_t nul = answers.find('\0'); nul != std::string::npos) {
    devices.files[configurationFileName] = answers.substr(0, nul);
    answers.erase(0, nul + 1);
  }
  std::istringstream input(answers);
  std::ostringstream screens;
  ScriptedTerminal terminal(input, screens);
  FixedClock clock{CalendarDate{3, 7, 1996}};
  try {
    const int status = runProgram(terminal, devices, clock, defaultCreditLines());
    fuzz::check(status == exitNormal || status == exitTrapFailure, "a known exit status");
  } catch (const InputEnded&) {
  }
  return 0;
}

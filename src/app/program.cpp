#include "app/program.h"

#include "app/data_set_cycle.h"
#include "app/session.h"
#include "errors/error_trap.h"

namespace musurvey {

int runProgram(Terminal& terminal, Devices& devices, Clock& clock, const CreditLines& credits) {
  ConsoleScreen console(terminal);
  Session session(console, devices, clock);
  session.credits = credits;
  int status = exitNormal;
  try {
    startUp(session);
  } catch (const TrapFailure& failure) {
    writeTrapFailureReport(session, failure);
    console.setKeyboardLocks(KeyboardLocks::allOff);
    devices.closeAllFiles();
    status = exitTrapFailure;
  }
  terminal.finish(console.screen());
  return status;
}

}  // namespace musurvey

/*
 * Joins the screen, session and error trap on the caller's seams, runs the program under them, and
 * turns a failure of the trap itself into an exit status.
 */
#include "app/program.h"

#include <utility>

#include "app/data_set_cycle.h"
#include "app/error_trap.h"
#include "report/document_notice.h"
#include "session/session.h"

namespace musurvey {

int runProgram(Terminal& terminal, Devices& devices, Clock& clock, const CreditLines& credits,
               std::function<bool()> holdsDirectory, std::vector<SavedOutput>* saved,
               const std::optional<DocumentSetup>& documents) {
  ConsoleScreen console(terminal);
  Session session(console, devices, clock);
  session.holdsDirectory = std::move(holdsDirectory);
  session.documents = documents;
  ErrorTrap trap(session);
  session.trap = &trap;  // armed before anything else
  int status = exitNormal;
  try {
    if (documents && !documents->fonts) showNoDocumentsNotice(console, documents->unavailable);
    startUp(session, trap, credits);
  } catch (const TrapFailure& failure) {
    writeTrapFailureReport(session, failure);
    console.setKeyboardLocks(KeyboardLocks::allOff);
    devices.closeAllFiles();
    status = exitTrapFailure;
  }
  // Reached after a normal end and a trap failure alike, so `saved` is filled in both; any other
  // exception, such as InputEnded, skips these lines and leaves it untouched.
  terminal.finish(console.screen());
  if (saved != nullptr) *saved = session.savedOutputs;
  return status;
}

}  // namespace musurvey

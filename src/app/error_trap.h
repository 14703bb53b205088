#pragma once

#include "errors/step_trap.h"
#include "session/session.h"

namespace musurvey {

// The one error trap. It decides from the error number what follows a failed step: repeat or go
// on (returned), or a restart, the fatal path or, while it is busy itself, the end of the program
// (thrown as RestartSignal, FatalSignal, TrapFailure). It shows the operator prompts and runs the
// recoveries. Made once at start-up and handed to the session (Session::trap), which it works on.
class ErrorTrap final : public StepTrap {
 public:
  explicit ErrorTrap(Session& session) : session_(session) {}
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  TrapOutcome handleError(int errorNumber, int statement, const ReadFile* file) override;

  // On while the trap handles an error; it stays on after the fatal path until endFatalPath.
  bool busy() const { return busy_; }

  // Ends the fatal path once its report and the credits are shown: whatever the abandoned step
  // left open is closed (a half-written file is discarded), so that the next data set meets a
  // ready printer, ready files and a ready trap.
  void endFatalPath();

 private:
  Session& session_;
  bool busy_ = false;
};

// The fatal-error report at the cursor (the credits and closing question follow it).
void writeFatalReport(Session& session, const FatalSignal& fatal);

// The report of an error met inside the trap, at the cursor; the program then ends.
void writeTrapFailureReport(Session& session, const TrapFailure& failure);
// Its first lines alone, the error and where it was met, for a data set that is not dropped.
void writeTrapFailureLine(Session& session, const TrapFailure& failure);

}  // namespace musurvey

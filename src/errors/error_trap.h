#pragma once

#include <stdexcept>

#include "app/session.h"
#include "console/output_channel.h"
#include "errors/raised_error.h"

namespace musurvey {

// The trap chose to restart at the configuration read; caught only by readConfigurationAndSetUp.
struct RestartSignal {};

// The trap chose the fatal path; caught only by the data-set cycle, which
// writes the fatal-error report, the credits and the closing question.
struct FatalSignal {
  int errorNumber;
  int statement;
};

// An error arrived while the trap itself was busy: the program ends with a report that names it.
struct TrapFailure {
  int errorNumber;
  int statement;
};

enum class TrapOutcome { repeat, goOn };

// Decides what follows an error of a step: returns repeat or go on, or throws RestartSignal,
// FatalSignal or TrapFailure. Shows the operator prompts and runs the recoveries.
TrapOutcome handleError(Session& session, int errorNumber, int statement);

// Runs one step that can fail under the trap, with its statement number. The step is carried out
// again from its beginning as often as the trap says repeat.
template <class Step>
void runStep(Session& session, int statement, Step&& step) {
  for (;;) {
    session.trap.lastStatement = statement;
    try {
      step();
      return;
    } catch (const RaisedError& error) {
      if (handleError(session, error.number(), statement) == TrapOutcome::goOn) return;
    }
  }
}

// Runs a step that writes to a channel (null for a file whose open the trap passed over). Every
// attempt starts by taking back what an earlier, failed attempt left in the channel, so that a
// file holds the step's text once however often it was repeated; a printer prints it again.
// The first attempt finds nothing to take back, so only a repeated one asks the channel.
template <class Write>
void runWriteStep(Session& session, int statement, OutputChannel* channel, Write&& write) {
  const std::size_t start = channel != nullptr ? channel->retractable() : 0;
  bool repeated = false;
  runStep(session, statement, [&] {
    if (repeated && channel != nullptr) channel->retractTo(start);
    repeated = true;
    write();
  });
}

// The fatal-error report at the cursor (the credits and closing question follow it).
void writeFatalReport(Session& session, const FatalSignal& fatal);

// The report of an error met inside the trap, at the cursor; the program then ends.
void writeTrapFailureReport(Session& session, const TrapFailure& failure);

}  // namespace musurvey

#pragma once

#include <utility>

#include "errors/step_trap.h"
#include "session/session.h"
#include "text/output_channel.h"

namespace musurvey {

// Runs one step under the session's trap (see the runStep of errors/step_trap.h).
template <class Step>
decltype(auto) runStep(Session& session, int statement, Step&& step) {
  return runStep(*session.trap, statement, std::forward<Step>(step));
}

// Runs one step that opens or reads the file `file` under the session's trap (see the
// runReadStep of errors/step_trap.h).
template <class Step>
decltype(auto) runReadStep(Session& session, int statement, const ReadFile& file, Step&& step) {
  return runReadStep(*session.trap, statement, file, std::forward<Step>(step));
}

// Runs a step that writes to a channel (null for a file whose open the trap passed over), each
// attempt after what an earlier one left is taken back (rewritingAttempts).
template <class Write>
void runWriteStep(Session& session, int statement, OutputChannel* channel, Write&& write) {
  runStep(session, statement, rewritingAttempts(channel, write));
}

}  // namespace musurvey

#pragma once

#include <cstddef>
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

}  // namespace musurvey

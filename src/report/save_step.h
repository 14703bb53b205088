#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "errors/step_trap.h"
#include "platform/devices.h"
#include "session/session.h"

namespace musurvey {

// The operator gave the data path anew at a step of the save: the part of the save under way
// starts again in that path. Thrown by saveStep, caught only inside the save.
struct DataPathGivenAnew {};

// Runs one step of the save under the trap, as runStep does, except that a data path given anew
// at it throws DataPathGivenAnew instead of carrying the step out again. `file` names the file of
// a read step (the counter), null for any other step.
template <class Step>
std::invoke_result_t<Step&> saveStep(Session& session, int statement, const ReadFile* file,
                                     Step&& step) {
  auto result = attemptStep(*session.trap, statement, file, step);
  if (result.outcome == TrapOutcome::newDataPath) throw DataPathGivenAnew{};
  if constexpr (!std::is_void_v<std::invoke_result_t<Step&>>) return std::move(result.value);
}

template <class Step>
std::invoke_result_t<Step&> saveStep(Session& session, int statement, Step&& step) {
  return saveStep(session, statement, nullptr, std::forward<Step>(step));
}

// Writes into a file of the save (null for one whose open the trap passed over) as the step
// `statement`, each attempt after what an earlier one left is taken back (rewritingAttempts).
template <class Write>
void saveWriteStep(Session& session, int statement, OutputFile* file, Write&& write) {
  saveStep(session, statement, rewritingAttempts(file, write));
}

// Runs a part of the save in `dataPath`, and again from its beginning in each path given anew at
// one of its steps, which `dataPath` is set to (the path of the rest of the save), once what the
// part had under way in the old path has been let go: a file not yet in place is discarded.
// `part(givenAnew)` is told whether it runs in a path given anew.
template <class Part>
decltype(auto) runInDataPath(Session& session, std::string& dataPath, Part&& part) {
  for (bool givenAnew = false;; givenAnew = true) {
    try {
      return part(givenAnew);
    } catch (const DataPathGivenAnew&) {
      session.devices.closeAllFiles();
      dataPath = session.settings.dataPath;
    }
  }
}

}  // namespace musurvey

#pragma once

#include <cstddef>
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

// Writes the bytes into a file of the save (null for one whose open the trap passed over) as the
// step `statement`. A repeated attempt first takes back what the failed one left in the file, so
// that the file holds them once.
inline void saveWriteStep(Session& session, int statement, OutputFile* file,
                          std::string_view bytes) {
  const std::size_t start = file != nullptr ? file->retractable() : 0;
  bool repeated = false;
  saveStep(session, statement, [&] {
    if (repeated && file != nullptr) file->retractTo(start);
    repeated = true;
    openedFile(file).putText(bytes);
  });
}

}  // namespace musurvey

#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "errors/raised_error.h"

namespace musurvey {

// How a step goes on after the trap has handled its error, when it goes on at all. After
// `newDataPath` the operator has given the data path anew: a step of its own is carried out
// again (it reads the path anew), a save starts again in the new path.
enum class TrapOutcome { repeat, goOn, newDataPath };

// The trap chose to restart at the configuration read; caught only by readConfigurationAndSetUp.
struct RestartSignal {};

// The trap chose the fatal path; caught only by the data-set cycle, which writes the fatal-error
// report, the credits and the closing question.
struct FatalSignal {
  int errorNumber;
  int statement;
};

// An error arrived while the trap itself was busy: the program ends with a report that names it.
struct TrapFailure {
  int errorNumber;
  int statement;
};

// The file that a read step opens or reads (the configuration or the counter file): the trap
// creates it holding the line `whenMissing` when it does not exist, and deletes it when it ends
// too early.
struct ReadFile {
  std::string_view name;
  std::string_view whenMissing;
};

// What a step that can fail runs under. The one error trap (app/error_trap.h) decides what follows
// an error; a step knows only its statement number and that it may be carried out again.
class StepTrap {
 public:
  // Returns what the step does next, or throws RestartSignal, FatalSignal or TrapFailure. `file`
  // is the file of a read step (runReadStep), null for any other step: only such a step has its
  // file created when it is missing or deleted when it ends too early.
  virtual TrapOutcome handleError(int errorNumber, int statement, const ReadFile* file) = 0;

  int lastStatement = 0;  // the statement of the step most recently run under the trap

 protected:
  ~StepTrap() = default;
};

// The outcome of a step run under the trap: what the step returned, or a value-initialised one
// (0, empty, null) when the trap went on past it, and whether the trap went on that way or the
// data path was given anew at it.
template <class Result>
struct StepOutcome {
  Result value{};
  TrapOutcome outcome = TrapOutcome::repeat;  // repeat: the step was carried out
};
template <>
struct StepOutcome<void> {
  TrapOutcome outcome = TrapOutcome::repeat;
};

// Runs one step under the trap as often as the trap says repeat; returns as soon as the step
// succeeds, the trap goes on past it, or the data path was given anew at it.
template <class Step>
StepOutcome<std::invoke_result_t<Step&>> attemptStep(StepTrap& trap, int statement,
                                                     const ReadFile* file, Step&& step) {
  using Result = std::invoke_result_t<Step&>;
  for (;;) {
    trap.lastStatement = statement;
    try {
      if constexpr (std::is_void_v<Result>) {
        step();
        return {};
      } else {
        return {step(), TrapOutcome::repeat};
      }
    } catch (const RaisedError& error) {
      const TrapOutcome outcome = trap.handleError(error.number(), statement, file);
      if (outcome != TrapOutcome::repeat) {
        if constexpr (std::is_void_v<Result>) {
          return {outcome};
        } else {
          return {Result(), outcome};
        }
      }
    }
  }
}

// Runs the step as attemptStep does, and carries it out again after a data path given anew: a
// step outside the save reads the path anew when it is repeated.
template <class Step>
std::invoke_result_t<Step&> runStepUntilDone(StepTrap& trap, int statement, const ReadFile* file,
                                             Step&& step) {
  for (;;) {
    auto result = attemptStep(trap, statement, file, step);
    if (result.outcome == TrapOutcome::newDataPath) continue;
    if constexpr (!std::is_void_v<std::invoke_result_t<Step&>>)
      return std::move(result.value);
    else
      return;
  }
}

// runStep (below) for a step that opens or reads the file `file`, so that the trap knows which
// file to create when it is missing or to delete when it ends too early.
template <class Step>
std::invoke_result_t<Step&> runReadStep(StepTrap& trap, int statement, const ReadFile& file,
                                        Step&& step) {
  return runStepUntilDone(trap, statement, &file, std::forward<Step>(step));
}

// Runs one step that can fail under the trap, with its statement number, and returns what the
// step returns. The step is carried out again from its beginning as often as the trap says
// repeat, and after a data path given anew; when the trap goes on past it, the result is a
// value-initialised one (0, empty, null).
template <class Step>
std::invoke_result_t<Step&> runStep(StepTrap& trap, int statement, Step&& step) {
  return runStepUntilDone(trap, statement, nullptr, std::forward<Step>(step));
}

}  // namespace musurvey

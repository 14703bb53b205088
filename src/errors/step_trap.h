#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "errors/raised_error.h"

namespace musurvey {

// How a step goes on after the trap has handled its error, when it goes on at all.
enum class TrapOutcome { repeat, goOn };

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

// What a step that can fail runs under. The one error trap (app/error_trap.h) decides what follows
// an error; a step knows only its statement number and that it may be carried out again.
class StepTrap {
 public:
  // Returns repeat or go on, or throws RestartSignal, FatalSignal or TrapFailure. `readFile` is
  // the file that the failed step opens or reads (runReadStep), empty for any other step: only
  // such a step has that file created when it is missing or deleted when it ends too early.
  virtual TrapOutcome handleError(int errorNumber, int statement, std::string_view readFile) = 0;

  int lastStatement = 0;  // the statement of the step most recently run under the trap

 protected:
  ~StepTrap() = default;
};

// runStep (below) for a step that opens or reads the file `fileName` (the configuration or the
// counter file), so that the trap knows which file to create when it is missing or to delete
// when it ends too early. The name goes with the error to the trap; nothing else keeps it.
template <class Step>
std::invoke_result_t<Step&> runReadStep(StepTrap& trap, int statement, std::string_view fileName,
                                        Step&& step) {
  using Result = std::invoke_result_t<Step&>;
  for (;;) {
    trap.lastStatement = statement;
    try {
      return step();
    } catch (const RaisedError& error) {
      if (trap.handleError(error.number(), statement, fileName) == TrapOutcome::goOn) {
        return Result();
      }
    }
  }
}

// Runs one step that can fail under the trap, with its statement number, and returns what the
// step returns. The step is carried out again from its beginning as often as the trap says
// repeat; when the trap goes on past it, the result is a value-initialised one (0, empty, null).
template <class Step>
std::invoke_result_t<Step&> runStep(StepTrap& trap, int statement, Step&& step) {
  return runReadStep(trap, statement, {}, std::forward<Step>(step));
}

}  // namespace musurvey

#include "app/evaluate_command.h"

#include <ostream>

namespace musurvey {

// Only the arguments are in place so far; reading and evaluating survey files follows.
int runEvaluateCommand(const EvaluateOptions&, std::ostream&, std::ostream& err) {
  err << "musurvey: evaluate: not available in this build yet\n";
  return exitUnavailable;
}

}  // namespace musurvey

#pragma once

#include <iosfwd>

#include "app/command_line.h"

namespace musurvey {

// Exit statuses of `musurvey evaluate` beyond those of the program (the values of sysexits.h).
inline constexpr int exitDataError = 65;     // a survey file holds data that cannot be evaluated
inline constexpr int exitNoInput = 66;       // a survey file cannot be read
inline constexpr int exitUnavailable = 69;   // the command is not built yet
inline constexpr int exitCannotCreate = 73;  // an output file cannot be written

// `musurvey evaluate`: the disk report of each survey file, one after the other.
int runEvaluateCommand(const EvaluateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace musurvey

#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/command_line.h"
#include "platform/clock.h"

namespace musurvey {

// Exit statuses of `musurvey evaluate` beyond those of the program (the values of sysexits.h).
inline constexpr int exitDataError = 65;     // a survey file holds data that cannot be evaluated
inline constexpr int exitNoInput = 66;       // a survey file cannot be read
inline constexpr int exitCannotCreate = 73;  // an output file cannot be written

// What `musurvey evaluate` reaches of the host.
struct CommandHost {
  std::istream& in;   // the survey file named "-"
  std::ostream& out;  // the report or survey file named "-"
  std::ostream& err;  // the problems, one line each
  Clock& clock;       // today: the date of a report whose survey file gives none
  std::filesystem::path currentDirectory;  // where HEADER may give the airport
};

// `musurvey evaluate`: each survey file read, evaluated and its disk report written, one after
// the other; a file that fails gets its problem on `err` and no output. Output files are
// written whole or not at all, after every survey file has been evaluated; the reports of
// several survey files follow one another. Returns 0, or the status of the first failure.
int runEvaluateCommand(const EvaluateOptions& options, CommandHost& host);

}  // namespace musurvey

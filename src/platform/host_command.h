#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace musurvey {

// A program of the host that a printer port starts: a spooler that is handed a job, or a query
// of the print system.
struct HostCommand {
  std::vector<std::string> arguments;    // the program, searched on PATH, and its arguments
  std::vector<std::string> environment;  // NAME=VALUE entries put in place of the inherited ones
};

// Runs the command without a shell, in a process group of its own, and gives it `input` on its
// standard input. Its standard output goes to `output` when one is given, else to /dev/null like
// its standard error, so that nothing it says reaches the screen. True when it took all of its
// input and exited with status 0. It may take up to `timeout` for each piece of input and as long
// again to finish after the last; a command that fails or runs out of time is killed together
// with its whole process group, so that no child of it is left behind.
bool runHostCommand(const HostCommand& command, std::string_view input,
                    std::chrono::milliseconds timeout, std::string* output = nullptr);

}  // namespace musurvey

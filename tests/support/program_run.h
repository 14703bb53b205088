#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace musurvey::testing {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs the built musurvey executable in `directory` with `input` as standard input (not a
// terminal, so in scripted mode) and the given arguments.
ProgramResult runMusurvey(const std::filesystem::path& directory, const std::string& input,
                          const std::vector<std::string>& arguments = {});

// Runs `program` (a path, or a name searched on PATH) the same way.
ProgramResult runProgram(const std::filesystem::path& directory, const std::string& input,
                         const std::string& program, const std::vector<std::string>& arguments);

// A fresh empty directory under the system's temporary directory, removed on destruction.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace musurvey::testing

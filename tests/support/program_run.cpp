/*
 * Runs a program in a child process and waits for it, passing standard input, output and error
 * through three files in a temporary directory instead of pipes. The parent can therefore wait
 * first and read afterwards: however much the child writes, no full pipe blocks it. The files are
 * read back before their directory is removed on return.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace musurvey::testing {
namespace {

// A file that cannot be opened gives an empty string, as when the child ends before creating its
// output files.
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "musurvey-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ProgramResult runProgram(const std::filesystem::path& directory, const std::string& input,
                         const std::string& program, const std::vector<std::string>& arguments) {
  ScratchDirectory io;
  const auto inPath = io.path() / "in";
  const auto outPath = io.path() / "out";
  const auto errPath = io.path() / "err";
  // The temporary stream closes at the end of this statement, so the input is written out before
  // the child opens it.
  std::ofstream(inPath, std::ios::binary) << input;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    // A test run that is interrupted or timed out ends what it started (a browser keeps running
    // on its own otherwise), also when it ended before this line.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(126);
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The directory changes only after the files are open, so a relative temporary path still
    // works; a relative `program` path with a slash is then resolved from `directory`.
    if (in < 0 || out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> copies = arguments;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(name.c_str(), argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and unflushed stream buffers
    // that fork copied from the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramResult result;
  // A normal exit with 3 gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = slurp(outPath);
  result.err = slurp(errPath);
  return result;
}

ProgramResult runMusurvey(const std::filesystem::path& directory, const std::string& input,
                          const std::vector<std::string>& arguments) {
  return runProgram(directory, input, MUSURVEY_BINARY, arguments);
}

}  // namespace musurvey::testing

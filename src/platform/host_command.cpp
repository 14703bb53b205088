#include "platform/host_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/deadline.h"

extern char** environ;

namespace musurvey {
namespace {

using Clock = std::chrono::steady_clock;

void closeEnd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The inherited environment with the entries of `changes` in place of those of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> entries(changes);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('=') + 1);
    const bool replaced = std::any_of(
        changes.begin(), changes.end(),
        [&](const std::string& change) { return !name.empty() && change.starts_with(name); });
    if (!replaced) entries.emplace_back(text);
  }
  return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The command's end of its standard input, standard output and error.
struct ChildEnds {
  int input;
  int output;  // -1: /dev/null
};

pid_t spawn(const HostCommand& command, ChildEnds ends) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends.input, STDIN_FILENO);
  if (ends.output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, ends.output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that ending the group ends every child it started; the signals
  // that the program ignores or blocks are the command's defaults again.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> arguments = command.arguments;
  std::vector<std::string> environment = environmentWith(command.environment);
  const std::vector<char*> argv = pointersTo(arguments);
  const std::vector<char*> envp = pointersTo(environment);
  pid_t child = -1;
  const int result =
      ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return result == 0 ? child : -1;
}

// Reads what the command has written so far; closes the end at the end of its output.
void collect(int& fd, std::string& output) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      output.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0 || errno != EAGAIN) closeEnd(fd);
    return;
  }
}

// The command's exit, once it has exited; it is left unreaped, so that its process group cannot
// be taken by another process before it is ended.
bool hasExited(pid_t child, siginfo_t& info) {
  info = {};
  return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child;
}

}  // namespace

bool runHostCommand(const HostCommand& command, std::string_view input,
                    std::chrono::milliseconds timeout, std::string* output) {
  if (command.arguments.empty()) return false;
  // A command that quits without reading must give a failure here, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  int inputPipe[2];
  int outputPipe[2] = {-1, -1};
  if (::pipe2(inputPipe, O_CLOEXEC) != 0) return false;
  if (output != nullptr && ::pipe2(outputPipe, O_CLOEXEC) != 0) {
    ::close(inputPipe[0]);
    ::close(inputPipe[1]);
    return false;
  }
  const pid_t child = spawn(command, {inputPipe[0], outputPipe[1]});
  ::close(inputPipe[0]);
  closeEnd(outputPipe[1]);
  int toCommand = inputPipe[1];
  int fromCommand = outputPipe[0];
  if (child < 0) {
    closeEnd(toCommand);
    closeEnd(fromCommand);
    return false;
  }
  ::fcntl(toCommand, F_SETFL, ::fcntl(toCommand, F_GETFL) | O_NONBLOCK);
  if (fromCommand >= 0) ::fcntl(fromCommand, F_SETFL, ::fcntl(fromCommand, F_GETFL) | O_NONBLOCK);

  std::size_t given = 0;
  bool inputTaken = true;
  bool exited = false;
  siginfo_t exit{};
  auto deadline = Clock::now() + timeout;
  for (;;) {
    while (toCommand >= 0 && given < input.size()) {
      const ssize_t written = ::write(toCommand, input.data() + given, input.size() - given);
      if (written > 0) {
        given += static_cast<std::size_t>(written);
        deadline = Clock::now() + timeout;
      } else if (written < 0 && errno == EINTR) {
        continue;
      } else {
        if (written < 0 && errno != EAGAIN) inputTaken = false;  // it stopped reading
        if (!inputTaken) closeEnd(toCommand);
        break;
      }
    }
    if (toCommand >= 0 && given == input.size()) closeEnd(toCommand);
    if (fromCommand >= 0) collect(fromCommand, *output);
    if (hasExited(child, exit)) {
      exited = true;
      break;
    }
    if (Clock::now() >= deadline) break;
    pollfd waiting[2];
    nfds_t count = 0;
    if (toCommand >= 0) waiting[count++] = {toCommand, POLLOUT, 0};
    if (fromCommand >= 0) waiting[count++] = {fromCommand, POLLIN, 0};
    // Its exit cannot be polled for: look again after a short while.
    ::poll(waiting, count, std::min(10, millisecondsUntil(deadline) + 1));
  }
  if (fromCommand >= 0 && exited) collect(fromCommand, *output);
  closeEnd(toCommand);
  closeEnd(fromCommand);

  const bool succeeded = exited && exit.si_code == CLD_EXITED && exit.si_status == 0 &&
                         inputTaken && given == input.size();
  if (!succeeded) ::kill(-child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return succeeded;
}

}  // namespace musurvey

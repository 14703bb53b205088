/*
 * Forks a child that runs the work and writes one mark byte and then the text into a pipe, while
 * the parent collects until the pipe closes or the deadline passes. The parent then reaps the
 * child, killing it first if the pipe was not closed in time. The exit status is judged before the
 * mark, so text cut off by a crash is never taken for a result.
 */
#include "platform/apart_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace musurvey {
namespace {

// The first byte of what the child sends: what follows is bytes, or a problem.
constexpr char bytesMark = 'B';
constexpr char problemMark = 'P';

// One write may take fewer bytes than asked, so the pointer and count advance by what was taken
// until nothing is left.
bool writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// The child: the handlers of the program (the terminal's, the trap's) are not its own, and it
// never touches the terminal. It ends with the program: a child that outlived it would hold what
// the program held (the lock of its directory) for nobody.
[[noreturn]] void runChild(const std::function<ApartOutcome()>& work, int out, pid_t parent) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(1);  // the program ended before the line above
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  // The signal mask is inherited through fork as well, so a signal blocked in the parent would
  // otherwise stay blocked here.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
  }
  ApartOutcome outcome;
  try {
    outcome = work();
  } catch (const std::exception& failure) {
    outcome = {"", failure.what(), false};
  } catch (...) {
    outcome = {"", "an unexpected failure", false};
  }
  const bool failed = !outcome.problem.empty();
  const char mark = failed ? problemMark : bytesMark;
  const std::string& text = failed ? outcome.problem : outcome.bytes;
  // The mark goes out even when the text is empty, so an empty result still arrives as one byte
  // and differs from no result.
  const bool sent = writeAll(out, &mark, 1) && writeAll(out, text.data(), text.size());
  ::_exit(sent ? 0 : 1);
}

// Everything the child sends until it closes the pipe, or false once `limit` has passed.
bool readUntilClosed(int in, std::chrono::steady_clock::time_point deadline,
                     std::string& received) {
  char buffer[65536];
  for (;;) {
    // Computed anew on each pass, so neither a trickle of bytes nor an interrupted poll extends
    // the limit: with 2 of 5 seconds gone, poll waits at most 3000 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{in, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    received.append(buffer, static_cast<std::size_t>(got));
  }
}

int waitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

std::string endedWithout(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    // The name comes without its prefix: signal 11 reads "it ended by signal 11 (SIGSEGV)".
    const char* name = sigabbrev_np(signal);
    return "it ended by signal " + std::to_string(signal) +
           (name != nullptr ? std::string(" (SIG") + name + ")" : std::string());
  }
  if (WIFEXITED(status)) {
    return "it ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
  }
  return "it ended with no result";
}

}  // namespace

ApartOutcome runApart(const std::function<ApartOutcome()>& work, std::chrono::seconds limit) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    return {"", std::string("no process can be started for it: ") + std::strerror(errno), true};
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Taken before the fork, because in the child getpid would give the child's own number.
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    // Saved first, since the closes below may overwrite errno.
    const int error = errno;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return {"", std::string("no process can be started for it: ") + std::strerror(error), true};
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    runChild(work, pipeEnds[1], parent);
  }
  ::close(pipeEnds[1]);
  std::string received;
  const bool closed = readUntilClosed(pipeEnds[0], deadline, received);
  ::close(pipeEnds[0]);
  // The kill must precede the wait, which has no time limit of its own.
  if (!closed) ::kill(child, SIGKILL);
  const int status = waitFor(child);
  if (!closed) {
    return {"",
            "it took longer than " + std::to_string(limit.count()) +
                (limit.count() == 1 ? " second" : " seconds"),
            true};
  }
  // Status 0 means that both the mark and the whole text were written.
  const bool whole = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!whole || received.empty()) return {"", endedWithout(status), true};
  // "Pno file" gives the problem "no file"; "B" alone gives empty bytes and no problem.
  if (received.front() == problemMark) return {"", received.substr(1), false};
  received.erase(0, 1);
  return {std::move(received), "", false};
}

}  // namespace musurvey

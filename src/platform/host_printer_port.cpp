#include "platform/host_printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "platform/host_error_table.h"

extern char** environ;

namespace musurvey {
namespace {

using Clock = std::chrono::steady_clock;

int remainingMilliseconds(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

void nap(int milliseconds) {
  ::poll(nullptr, 0, milliseconds);
}

}  // namespace

HostPrinterPort::~HostPrinterPort() {
  closeQuietly();
}

void HostPrinterPort::open(const PrinterTarget& target) {
  closeQuietly();
  target_ = target;
  switch (target.kind) {
    case PrinterTarget::Kind::device:
      openFile(O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      break;
    case PrinterTarget::Kind::file:
      openFile(O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      break;
    case PrinterTarget::Kind::command:
      startSpooler();
      break;
  }
  open_ = true;
}

void HostPrinterPort::openFile(int flags) {
  fd_ = ::open(target_.path.c_str(), flags, 0666);
  if (fd_ < 0) raiseError(printerErrorNumberFor(errno));
  struct stat st {};
  linePrinter_ = ::fstat(fd_, &st) == 0 && S_ISCHR(st.st_mode) && ::major(st.st_rdev) == LP_MAJOR;
  if (linePrinter_) {
    // Ask the driver to report a printer that is off line or out of paper instead of waiting.
    ::ioctl(fd_, LPABORT, 1);
    if (int number = linePrinterStatusNumber()) {
      ::close(fd_);
      fd_ = -1;
      raiseError(number);
    }
  }
}

int HostPrinterPort::linePrinterStatusNumber() const {
  int status = 0;
  if (::ioctl(fd_, LPGETSTATUS, &status) != 0) return 0;
  return printerStatusErrorNumber(status);
}

void HostPrinterPort::startSpooler() {
  // A spooler that dies while it is fed must give an error number, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) raiseError(errnum::deviceFault);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  // What the spooler says ("request id is ...") must not land on the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (std::string& word : target_.command) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int result = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeEnds[0]);
  if (result != 0) {
    ::close(pipeEnds[1]);
    raiseError(errnum::deviceFault);
  }
  spooler_ = child;
  fd_ = pipeEnds[1];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

int HostPrinterPort::finishSpooler() {
  if (spooler_ < 0) return 0;
  const auto deadline = Clock::now() + timeout_;
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(spooler_, &status, WNOHANG);
    if (done == spooler_) break;
    if (done < 0 && errno != EINTR) {
      spooler_ = -1;
      return errnum::deviceFault;
    }
    if (Clock::now() >= deadline) {
      ::kill(spooler_, SIGKILL);
      ::waitpid(spooler_, &status, 0);
      spooler_ = -1;
      return errnum::deviceFault;
    }
    nap(std::min(10, remainingMilliseconds(deadline) + 1));
  }
  spooler_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : errnum::deviceFault;
}

void HostPrinterPort::failWrite(int hostErrno) {
  if (target_.kind == PrinterTarget::Kind::command) endSpooler();
  raiseError(printerErrorNumberFor(hostErrno));
}

void HostPrinterPort::endSpooler() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  finishSpooler();
}

int HostPrinterPort::writeWithin(std::string_view bytes) {
  auto deadline = Clock::now() + timeout_;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = Clock::now() + timeout_;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) return errno;
    if (Clock::now() >= deadline) return EAGAIN;
    pollfd waiting{fd_, POLLOUT, 0};
    // The parallel-port driver does not poll: it reports "ready" at once, so wait a little.
    if (::poll(&waiting, 1, std::min(50, remainingMilliseconds(deadline) + 1)) > 0) nap(10);
  }
  return 0;
}

void HostPrinterPort::resumeSpooler() {
  if (fd_ >= 0) return;
  startSpooler();
  if (int failure = writeWithin(job_)) failWrite(failure);
}

void HostPrinterPort::send(std::string_view bytes) {
  if (!open_) raiseError(errnum::badFileNumber);
  if (target_.kind == PrinterTarget::Kind::command) resumeSpooler();
  if (int failure = writeWithin(bytes)) {
    const int status = failure == EAGAIN && linePrinter_ ? linePrinterStatusNumber() : 0;
    if (status != 0) raiseError(status);
    failWrite(failure);
  }
  if (target_.kind == PrinterTarget::Kind::command) job_.append(bytes);
}

void HostPrinterPort::close() {
  if (!open_) return;
  if (target_.kind == PrinterTarget::Kind::command) {
    resumeSpooler();
    ::close(fd_);
    fd_ = -1;
    // A failed job stays open, so that the repeated close hands the whole job to a new spooler.
    if (int number = finishSpooler()) raiseError(number);
  } else {
    ::close(fd_);
    fd_ = -1;
  }
  open_ = false;
  job_.clear();
}

void HostPrinterPort::closeQuietly() {
  if (!open_) return;
  open_ = false;
  job_.clear();
  endSpooler();
}

}  // namespace musurvey

#include "platform/host_printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "platform/deadline.h"
#include "platform/host_command.h"
#include "platform/host_error_table.h"

namespace musurvey {
namespace {

using Clock = std::chrono::steady_clock;

void nap(int milliseconds) {
  ::poll(nullptr, 0, milliseconds);
}

// Whether the CUPS client knows a default destination: `lpstat -d` in the plain locale, so that
// its answer can be read. No client, no default or no scheduler is no.
bool cupsHasDefaultDestination(std::chrono::milliseconds timeout) {
  std::string answer;
  const HostCommand query{{"lpstat", "-d"}, {"LC_ALL=C"}};
  return runHostCommand(query, "", timeout, &answer) &&
         answer.starts_with("system default destination: ");
}

// The device or destination a port stands for: a system port is its device file when that
// exists, else the CUPS default destination; 25 when it has neither.
PrinterTarget reachedTarget(const PrinterTarget& target, std::chrono::milliseconds timeout) {
  if (target.kind != PrinterTarget::Kind::system) return target;
  struct stat st {};
  if (::stat(target.path.c_str(), &st) == 0) {
    return PrinterTarget{PrinterTarget::Kind::device, target.path, {}};
  }
  if (cupsHasDefaultDestination(timeout)) {
    return PrinterTarget{PrinterTarget::Kind::command, "", cupsJobCommand("")};
  }
  raiseError(errnum::deviceFault);
}

}  // namespace

std::string HostPrinterPort::destination() const {
  switch (target_.kind) {
    case PrinterTarget::Kind::device:
    case PrinterTarget::Kind::system:
      return shownPath_.empty() ? target_.path : shownPath_;
    case PrinterTarget::Kind::file:
      return "the file " + (shownPath_.empty() ? target_.path : shownPath_);
    case PrinterTarget::Kind::command:
      break;
  }
  const std::vector<std::string>& command = target_.command;
  if (command == cupsJobCommand("")) return "the CUPS default destination";
  if (command.size() >= 3 && command == cupsJobCommand(command[2])) {
    return "the CUPS queue " + command[2];
  }
  std::string spooler = "the spooler";
  for (const std::string& word : command) spooler += " " + word;
  return spooler;
}

HostPrinterPort::~HostPrinterPort() {
  closeQuietly();
}

void HostPrinterPort::open(const PrinterTarget& target, std::string shownPath) {
  closeQuietly();
  target_ = reachedTarget(target, timeout_);
  shownPath_ = std::move(shownPath);
  switch (target_.kind) {
    case PrinterTarget::Kind::device:
      openFile(O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      break;
    case PrinterTarget::Kind::file:
      openFile(O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      break;
    case PrinterTarget::Kind::system:
    case PrinterTarget::Kind::command:
      break;  // the spooler starts when the job is complete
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

int HostPrinterPort::writeWithin(std::string_view bytes, std::size_t& written) {
  auto deadline = Clock::now() + timeout_;
  while (written < bytes.size()) {
    const ssize_t taken = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (taken > 0) {
      written += static_cast<std::size_t>(taken);
      deadline = Clock::now() + timeout_;
      continue;
    }
    if (taken < 0 && errno == EINTR) continue;
    if (taken < 0 && errno != EAGAIN) return errno;
    if (Clock::now() >= deadline) return EAGAIN;
    pollfd waiting{fd_, POLLOUT, 0};
    // The parallel-port driver does not poll: it reports "ready" at once, so wait a little.
    if (::poll(&waiting, 1, std::min(50, millisecondsUntil(deadline) + 1)) > 0) nap(10);
  }
  return 0;
}

void HostPrinterPort::send(std::string_view bytes) {
  if (!open_) raiseError(errnum::badFileNumber);
  if (target_.kind != PrinterTarget::Kind::device) {
    job_.append(bytes);
    return;
  }
  std::size_t written = 0;
  if (int failure = writeWithin(bytes, written)) {
    const int status = failure == EAGAIN && linePrinter_ ? linePrinterStatusNumber() : 0;
    raiseError(status != 0 ? status : printerErrorNumberFor(failure));
  }
}

void HostPrinterPort::appendJobToFile() {
  // A write that stopped part of the way (a full disk) goes on after what the file took.
  std::size_t written = jobWritten_;
  const int failure = writeWithin(job_, written);
  jobWritten_ = written;
  if (failure != 0) raiseError(printerErrorNumberFor(failure));
}

void HostPrinterPort::submitJob() {
  if (!runHostCommand(HostCommand{target_.command, {}}, job_, timeout_)) {
    raiseError(errnum::deviceFault);
  }
}

void HostPrinterPort::close() {
  if (!open_) return;
  if (target_.kind == PrinterTarget::Kind::file) appendJobToFile();
  if (target_.kind == PrinterTarget::Kind::command) submitJob();
  closeQuietly();
}

void HostPrinterPort::closeQuietly() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  open_ = false;
  linePrinter_ = false;
  job_.clear();
  jobWritten_ = 0;
}

}  // namespace musurvey

/*
 * Keeps two kinds of signal handlers in place between install and uninstall. recordSignal only
 * notes the number for pending() to give; restoreAndPassOn resets the terminal and raises the
 * signal again under its former handler. A handler gets nothing but the number, so their data
 * lives in variables of this file, shared by all TerminalSignals objects.
 */
#include "platform/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace musurvey {
namespace {

constexpr int fixedEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM,  SIGUSR1,
                                      SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU,
                                      SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS};

// What the handlers use; plain data, since a handler may touch nothing else.
volatile std::sig_atomic_t pendingSignal = 0;
termios shellModesOnFault{};
std::array<char, 256> faultReset{};
std::size_t faultResetLength = 0;
std::array<struct sigaction, NSIG> previous{};
std::array<bool, NSIG> handled{};

// A later signal overwrites an earlier one, so pending() gives the latest.
extern "C" void recordSignal(int number) {
  pendingSignal = number;
}

extern "C" void restoreAndPassOn(int number) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &shellModesOnFault);
  if (faultResetLength > 0) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, faultReset.data(), faultResetLength);
  }
  // Blocked while this handler runs, the signal raised again reaches the previous handler when
  // it returns; a fault that is not handled there happens again at once, under it.
  ::sigaction(number, &previous[number], nullptr);
  ::raise(number);
}

template <class Each>
void forEachSignal(Each each) {
  for (int number : fixedEndingSignals) each(number, recordSignal);
  // With glibc these bounds are known only at run time, so the real-time signals cannot stand in
  // the constant table.
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) each(number, recordSignal);
  for (int number : faultSignals) each(number, restoreAndPassOn);
}

}  // namespace

void TerminalSignals::install(const termios& shellModes) {
  // Without this, a second install would save our own handlers in `previous`, and the former ones
  // would be lost.
  uninstall();
  pendingSignal = 0;
  // Set before the first handler goes in, since a fault may arrive right after that.
  shellModesOnFault = shellModes;
  forEachSignal([](int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // The flags stay zero, without SA_RESTART, so a blocking read can end with EINTR when a signal
    // is recorded.
    sigemptyset(&action.sa_mask);
    // A refused signal is marked false, so that uninstall does not restore from an entry that was
    // not filled.
    handled[number] = ::sigaction(number, &action, &previous[number]) == 0;
  });
  installed_ = true;
}

void TerminalSignals::setFaultReset(std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), faultReset.size() - 1);
  std::memcpy(faultReset.data(), bytes.data(), length);
  faultResetLength = length;
}

void TerminalSignals::uninstall() {
  if (!installed_) return;
  forEachSignal([](int number, void (*)(int)) {
    if (handled[number]) ::sigaction(number, &previous[number], nullptr);
    handled[number] = false;
  });
  faultResetLength = 0;
  installed_ = false;
}

int TerminalSignals::pending() {
  return pendingSignal;
}

}  // namespace musurvey

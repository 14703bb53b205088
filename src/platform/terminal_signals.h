#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>

namespace musurvey {

// The signals that would end the program while it drives the terminal. A signal that ends a
// program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, the real-time ones...)
// is only recorded: the terminal's owner notices it, restores the terminal and ends. The signal
// of a fault in the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS) allows no
// going on: its handler puts the terminal's modes and attributes back at once and hands the
// signal to what handled it before (the default, or a sanitizer). SIGPIPE is left to the spooler
// code, which ignores it; SIGTSTP and SIGCONT stay curses' own.
class TerminalSignals {
 public:
  TerminalSignals() = default;
  ~TerminalSignals() { uninstall(); }
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Installs the handlers. `shellModes` are the terminal's modes to put back on a fault.
  void install(const termios& shellModes);
  // The bytes that reset the terminal's attributes (colours, cursor, keypad), sent on a fault.
  // At most 255 bytes are kept.
  void setFaultReset(std::string_view bytes);
  // Puts back the handlers that were there before; safe to call more than once.
  void uninstall();

  // The ending signal that has arrived since install, or 0.
  static int pending();

 private:
  bool installed_ = false;
};

}  // namespace musurvey

#pragma once

#include <array>
#include <stdexcept>

#include "platform/terminal.h"
#include "platform/terminal_signals.h"

struct screen;  // the curses SCREEN

namespace musurvey {

// A signal that ends the program arrived (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM...);
// the terminal is already restored. The program ends with status 128 + signalNumber.
class InterruptedBySignal : public std::runtime_error {
 public:
  explicit InterruptedBySignal(int signalNumber)
      : std::runtime_error("interrupted by a signal"), signalNumber(signalNumber) {}
  int signalNumber;
};

// The real terminal, through ncurses: draws the screen model (code page 437 shown as Unicode,
// the 16-colour palette) when the program waits for a key, and delivers the keys of an answer.
// The terminal's normal screen is used, so the last screen stays visible after the end.
class CursesTerminal : public Terminal {
 public:
  // Throws std::runtime_error when curses cannot drive the terminal (an unknown TERM).
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void beginAnswer(const ScreenModel& screen) override;
  // Throws InterruptedBySignal and InputEnded (the terminal hung up) after restoring it.
  Key readKey(const ScreenModel& screen) override;
  void setKeyboardLocks(KeyboardLocks locks) override { locks_ = locks; }
  void finish(const ScreenModel& screen) override;

 private:
  bool tooSmall() const;
  void draw(const ScreenModel& model);
  void showSizeNotice();
  short colorPair(std::uint8_t foreground, std::uint8_t background);
  void discardEscapeSequence();
  void throwIfSignalled();
  // Leaves curses and puts the signal handlers back; safe to call more than once.
  void restore();

  ::screen* curses_ = nullptr;
  KeyboardLocks locks_ = KeyboardLocks::allOff;
  std::array<short, 256> pairs_{};  // by foreground * 16 + background; 0 not made yet
  short nextPair_ = 1;
  TerminalSignals signals_;
};

}  // namespace musurvey

#pragma once

#include <cstdint>
#include <stdexcept>

namespace musurvey {

class ScreenModel;

struct Key {
  enum class Kind { character, backspace, enter };
  Kind kind = Kind::enter;
  std::uint8_t character = 0;  // code page 437, for Kind::character
};

enum class KeyboardLocks { allOff, capsLock };

// Standard input ended while the program waited for an answer.
class InputEnded : public std::runtime_error {
 public:
  InputEnded() : std::runtime_error("input ended while an answer was awaited") {}
};

// The seam to the operator's terminal: the real one (ncurses) or scripted mode (lines on
// standard input, screens on standard output). Everything the system shows is in the ScreenModel;
// a terminal only presents it and delivers keys.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // The program starts to wait for an answer; the screen is shown as it stands.
  virtual void beginAnswer(const ScreenModel& screen) = 0;
  // Blocks until the next key of the answer. Throws InputEnded when no key can come any more.
  virtual Key readKey(const ScreenModel& screen) = 0;
  // Caps Lock alone while the system runs, all off at the normal end.
  virtual void setKeyboardLocks(KeyboardLocks locks) = 0;
  // The program ends: the last screen stays visible (or is written once more).
  virtual void finish(const ScreenModel& screen) = 0;
};

}  // namespace musurvey

#pragma once

#include <optional>

#include "platform/terminal.h"

namespace musurvey {

// The key that a typed character gives, or nothing for characters the system ignores (control
// characters other than Backspace and RETURN, characters without a code page 437 form). While
// Caps Lock is emulated, letters arrive with their case swapped.
std::optional<Key> keyFromCharacter(char32_t code, KeyboardLocks locks);

// The key that a curses function key gives (Backspace, Enter), or nothing for the others.
std::optional<Key> keyFromFunctionKey(int code);

}  // namespace musurvey

/*
 * Turns typed characters and curses function key codes into the program's keys, with the same
 * Enter and Backspace from either source.
 */
#include "platform/curses_keys.h"

#include <curses.h>

#include "text/cp437.h"

namespace musurvey {
namespace {

char32_t swapLetterCase(char32_t code) {
  if (code >= U'a' && code <= U'z') return code - U'a' + U'A';
  if (code >= U'A' && code <= U'Z') return code - U'A' + U'a';
  return code;
}

}  // namespace

std::optional<Key> keyFromCharacter(char32_t code, KeyboardLocks locks) {
  if (code == U'\n' || code == U'\r') return Key{Key::Kind::enter, 0};
  // Tested before the control characters are dropped below, as 8 is one of them.
  if (code == 8 || code == 127) return Key{Key::Kind::backspace, 0};
  if (code < 0x20) return std::nullopt;
  // Swapped before the conversion, and only for A to Z: "a" becomes "A", accented letters stay.
  if (locks == KeyboardLocks::capsLock) code = swapLetterCase(code);
  const auto byte = cp437::fromUnicode(code);
  if (!byte) return std::nullopt;
  return Key{Key::Kind::character, *byte};
}

std::optional<Key> keyFromFunctionKey(int code) {
  if (code == KEY_BACKSPACE) return Key{Key::Kind::backspace, 0};
  if (code == KEY_ENTER) return Key{Key::Kind::enter, 0};
  return std::nullopt;
}

}  // namespace musurvey

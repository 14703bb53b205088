/*
 * Checks how typed characters and curses key codes become the keys the program accepts. Characters
 * go through one function, which applies the keyboard locks and converts to code page 437, and
 * curses key codes go through another. Both return an empty optional for input to be ignored.
 */
#include "platform/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace musurvey {
namespace {

// Gives an empty result both for ignored input and for a key that is not a character, so an Enter
// or Backspace cannot pass as text.
std::optional<std::uint8_t> typed(char32_t code, KeyboardLocks locks) {
  const auto key = keyFromCharacter(code, locks);
  if (!key || key->kind != Key::Kind::character) return std::nullopt;
  return key->character;
}

TEST(CursesKeys, CapsLockSwapsTheCaseOfLettersOnly) {
  struct Case {
    char32_t typed;
    std::uint8_t withCapsLock;
    std::uint8_t allOff;
  };
  // The signs next to the letters in ASCII, @, [, ` and {, catch a letter range that is one too
  // wide.
  const Case cases[] = {
      {U'a', 'A', 'a'}, {U'z', 'Z', 'z'},        {U'y', 'Y', 'y'}, {U'Y', 'y', 'Y'},
      {U'N', 'n', 'N'}, {U'5', '5', '5'},        {U' ', ' ', ' '}, {U',', ',', ','},
      {U'"', '"', '"'}, {U'@', '@', '@'},        {U'[', '[', '['}, {U'`', '`', '`'},
      {U'{', '{', '{'}, {U'\u00E9', 0x82, 0x82},  // e acute has no Caps Lock form here
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typed(c.typed, KeyboardLocks::capsLock), c.withCapsLock) << int(c.typed);
    EXPECT_EQ(typed(c.typed, KeyboardLocks::allOff), c.allOff) << int(c.typed);
  }
}

TEST(CursesKeys, UnicodeCharactersBecomeCodePage437OrAreIgnored) {
  EXPECT_EQ(typed(U'\u00FC', KeyboardLocks::allOff), 0x81);  // u umlaut
  EXPECT_EQ(typed(U'\u2591', KeyboardLocks::allOff), 0xB0);  // light shade
  EXPECT_EQ(typed(U'\u00A0', KeyboardLocks::allOff), 0xFF);
  // Asked directly, since typed() would also be empty for an editing key.
  EXPECT_FALSE(keyFromCharacter(U'\u4E2D', KeyboardLocks::allOff));  // no code page 437 form
  EXPECT_FALSE(keyFromCharacter(U'\u20AC', KeyboardLocks::capsLock));
}

TEST(CursesKeys, EditingKeysAndIgnoredControls) {
  for (char32_t enter : {U'\n', U'\r'}) {
    // The optional must hold a key before the next line reads its kind.
    ASSERT_TRUE(keyFromCharacter(enter, KeyboardLocks::capsLock));
    EXPECT_EQ(keyFromCharacter(enter, KeyboardLocks::capsLock)->kind, Key::Kind::enter);
  }
  // Terminals differ in which of these two codes their Backspace key sends.
  for (char32_t backspace : {char32_t{8}, char32_t{127}}) {
    ASSERT_TRUE(keyFromCharacter(backspace, KeyboardLocks::allOff));
    EXPECT_EQ(keyFromCharacter(backspace, KeyboardLocks::allOff)->kind, Key::Kind::backspace);
  }
  // Tab, Ctrl-letters, Escape and the null character are not part of an answer.
  for (char32_t control : {char32_t{0}, char32_t{1}, char32_t{9}, char32_t{12}, char32_t{27}}) {
    EXPECT_FALSE(keyFromCharacter(control, KeyboardLocks::capsLock)) << int(control);
  }
}

TEST(CursesKeys, FunctionKeysGiveOnlyBackspaceAndEnter) {
  ASSERT_TRUE(keyFromFunctionKey(KEY_BACKSPACE));
  EXPECT_EQ(keyFromFunctionKey(KEY_BACKSPACE)->kind, Key::Kind::backspace);
  ASSERT_TRUE(keyFromFunctionKey(KEY_ENTER));
  EXPECT_EQ(keyFromFunctionKey(KEY_ENTER)->kind, Key::Kind::enter);
  // These keys must give nothing at all, so that cursor and function keys cannot add to an answer.
  for (int other : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_DC, KEY_IC, KEY_HOME, KEY_END,
                    KEY_F(1), KEY_F(10), KEY_NPAGE, KEY_MOUSE}) {
    EXPECT_FALSE(keyFromFunctionKey(other)) << other;
  }
}

}  // namespace
}  // namespace musurvey

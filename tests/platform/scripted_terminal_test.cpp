#include "platform/scripted_terminal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "text/screen_model.h"

namespace musurvey {
namespace {

// The keys of one answer as text: a character as its code page 437 byte, Backspace as '<'.
std::string keysOfAnswer(ScriptedTerminal& terminal, const ScreenModel& screen) {
  terminal.beginAnswer(screen);
  std::string keys;
  for (;;) {
    const Key key = terminal.readKey(screen);
    if (key.kind == Key::Kind::enter) return keys;
    keys += key.kind == Key::Kind::backspace ? '<' : static_cast<char>(key.character);
  }
}

// Each line is one answer, its characters taken one at a time as they are read.
TEST(ScriptedTerminalTest, EachLineIsTheKeysOfOneAnswer) {
  const struct {
    std::string input;
    std::vector<std::string> answers;
  } cases[] = {
      {"A\nBC\n", {"A", "BC"}},
      {"A\r\nB\r\n", {"A", "B"}},              // a CR before the LF is dropped
      {"A\rB\n", {"A\rB"}},                    // a lone CR is a key
      {"LAST", {"LAST"}},                      // the last line needs no LF
      {"\n\n", {"", ""}},                      // RETURN alone
      {"A\bB\x7f\n", {"A<B<"}},                // both backspace bytes are Backspace
      {"Caf\u00e9\u2591\n", {"Caf\x82\xb0"}},  // UTF-8 to code page 437
      {"A\u4e2dB\n", {"AB"}},                  // no code page 437 form: dropped
  };
  for (const auto& c : cases) {
    std::istringstream input(c.input);
    std::ostringstream screens;
    ScriptedTerminal terminal(input, screens);
    ScreenModel screen;
    for (const std::string& answer : c.answers) {
      EXPECT_EQ(keysOfAnswer(terminal, screen), answer) << c.input;
    }
    EXPECT_THROW(terminal.beginAnswer(screen), InputEnded) << c.input;
  }
}

}  // namespace
}  // namespace musurvey

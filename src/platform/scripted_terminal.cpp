/*
 * Plays an operator's session from a stream. beginAnswer writes the screen and checks that input
 * is left, readKey turns the line's characters into keys until its end gives enter, and finish
 * writes the last screen. lineOpen_ ties the calls together: beginAnswer opens a line and readKey
 * closes it, so a further readKey without a new beginAnswer throws InputEnded.
 */
#include "platform/scripted_terminal.h"

#include <string>

#include "text/cp437.h"
#include "text/screen_model.h"

namespace musurvey {
namespace {

bool isContinuationByte(int byte) {
  return byte != std::char_traits<char>::eof() && (byte & 0xC0) == 0x80;
}

}  // namespace

ScriptedTerminal::ScriptedTerminal(std::istream& answers, std::ostream& screens)
    : answers_(answers), screens_(screens) {}

void ScriptedTerminal::beginAnswer(const ScreenModel& screen) {
  writeScreenDump(screens_, screen);
  screens_.flush();
  // Peeking leaves the first character for readKey. An empty line still counts as an answer, since
  // its LF is there to be seen.
  if (answers_.peek() == std::char_traits<char>::eof()) throw InputEnded();
  lineOpen_ = true;
}

Key ScriptedTerminal::readKey(const ScreenModel&) {
  if (!lineOpen_) throw InputEnded();
  for (;;) {
    const int first = answers_.get();
    // A last line without an LF gives enter as well; the beginAnswer after it throws.
    if (first == std::char_traits<char>::eof() || first == '\n') {
      lineOpen_ = false;
      return {Key::Kind::enter, 0};
    }
    // A CR anywhere else falls through and is typed as character 13.
    if (first == '\r' && answers_.peek() == '\n') continue;  // the LF that follows ends the line
    if (first == '\b' || first == 0x7f) return {Key::Kind::backspace, 0};
    if (first < 0x80) return {Key::Kind::character, static_cast<std::uint8_t>(first)};
    // The rest of one UTF-8 character (ASCII is its own code page 437 byte).
    std::string one(1, static_cast<char>(first));
    while (isContinuationByte(answers_.peek())) one += static_cast<char>(answers_.get());
    const std::string bytes = cp437::fromUtf8(one);
    if (!bytes.empty()) return {Key::Kind::character, static_cast<std::uint8_t>(bytes[0])};
    // A character without a code page 437 form is dropped.
  }
}

void ScriptedTerminal::finish(const ScreenModel& screen) {
  writeScreenDump(screens_, screen);
  screens_.flush();
}

void writeScreenDump(std::ostream& out, const ScreenModel& screen) {
  out << '\f' << screen.row() << ',' << screen.shownColumn() << '\n';
  for (int row = 1; row <= screenRows; ++row) {
    std::string text = screen.rowText(row);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    out << cp437::toUtf8(text) << '\n';
  }
}

}  // namespace musurvey

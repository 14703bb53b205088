#include "platform/scripted_terminal.h"

#include <string>

#include "text/cp437.h"
#include "text/screen_model.h"

namespace musurvey {
namespace {

std::vector<Key> keysOfLine(const std::string& utf8) {
  std::vector<Key> keys;
  // Decode one character at a time so that the backspace bytes stay keys, not characters.
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = start + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    const std::string_view one(utf8.data() + start, end - start);
    if (one == "\b" || one == "\x7f") {
      keys.push_back({Key::Kind::backspace, 0});
    } else {
      for (char byte : cp437::fromUtf8(one)) {
        keys.push_back({Key::Kind::character, static_cast<std::uint8_t>(byte)});
      }
    }
    start = end;
  }
  keys.push_back({Key::Kind::enter, 0});
  return keys;
}

}  // namespace

ScriptedTerminal::ScriptedTerminal(std::istream& answers, std::ostream& screens)
    : answers_(answers), screens_(screens) {}

void ScriptedTerminal::beginAnswer(const ScreenModel& screen) {
  writeScreenDump(screens_, screen);
  screens_.flush();
  std::string line;
  if (!std::getline(answers_, line)) throw InputEnded();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pending_ = keysOfLine(line);
  next_ = 0;
}

Key ScriptedTerminal::readKey(const ScreenModel&) {
  if (next_ >= pending_.size()) throw InputEnded();
  return pending_[next_++];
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

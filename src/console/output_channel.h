#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace musurvey {

enum class LineEnd : bool { no = false, yes = true };

// Where text goes: the screen, a file or the printer. The write operations and number forms below
// are written once for all of them; a channel only says how a character and a line end land.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;

  // Characters on a line: 80 on the screen, 102 on the printer, 255 for files (which have no line
  // width; the value only serves writeBlanks and tabTo).
  virtual int lineWidth() const = 0;
  // Whether texts are fitted on the line before they are written (screen and printer).
  virtual bool fitsItems() const = 0;
  // The 1-based column of the next character.
  virtual int column() const = 0;
  // Writes one character exactly as given.
  virtual void put(std::uint8_t character) = 0;
  // Writes characters exactly as given, as put does one by one. A channel that reaches the host
  // takes them in one go, so that a text costs one host call instead of one per character.
  virtual void putText(std::string_view text) {
    for (char c : text) put(static_cast<std::uint8_t>(c));
  }
  // Ends the line: the next row on the screen, carriage return and line feed elsewhere.
  virtual void endLine() = 0;

  // How many characters the channel holds that it can still take back, and the taking back of
  // those after the first `count`. A file holds its bytes until it is closed, so a step that the
  // error trap repeats writes its text once (see runWriteStep); the screen and the printer cannot
  // take back what they showed or printed and keep both as they are.
  virtual std::size_t retractable() const { return 0; }
  virtual void retractTo(std::size_t) {}
};

// Whether the text holds a character below 32 (a carriage return or another control character).
// Read a word at a time, and a short text as two overlapping words: every text a file channel
// takes is looked at here.
inline bool holdsControl(std::string_view text) {
  // A character below 32 borrows in the subtraction and has its top bit clear; the lowest
  // borrowing character is always a real one.
  constexpr auto below32 = [](std::uint64_t eight) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    return ((eight - 32 * ones) & ~eight & (0x80 * ones)) != 0;
  };
  const char* p = text.data();
  const std::size_t size = text.size();
  if (size >= 8) {
    std::uint64_t eight;
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      std::memcpy(&eight, p + i, sizeof eight);
      if (below32(eight)) return true;
    }
    std::memcpy(&eight, p + size - 8, sizeof eight);
    return below32(eight);
  }
  if (size >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + size - 4, sizeof last);
    return below32((std::uint64_t{first} << 32) | last);
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (static_cast<std::uint8_t>(p[i]) < 32) return true;
  }
  return false;
}

// The column after a text that holds a control character.
int columnAfterControls(int column, std::string_view text);

// The column of a file or printer channel after the text: a carriage return goes back to column 1,
// every other control character takes no column.
inline int columnAfter(int column, std::string_view text) {
  if (!holdsControl(text)) return column + static_cast<int>(text.size());
  return columnAfterControls(column, text);
}

// Writes a text at the current column; fitted on the line first where the channel fits items.
void writeText(OutputChannel& channel, std::string_view text, LineEnd lineEnd = LineEnd::no);
// Writes a text without the fitting rule (the report's filled-in patterns on the printer).
inline void writeUnfitted(OutputChannel& channel, std::string_view text,
                          LineEnd lineEnd = LineEnd::no) {
  // An empty text is left out before a line end: every channel's line end fails wherever the
  // empty text would (a file that is not open), and the empty text writes nothing.
  if (!text.empty() || lineEnd == LineEnd::no) channel.putText(text);
  if (lineEnd == LineEnd::yes) channel.endLine();
}
// Writes the print form of a number, fitted like a text.
void writeNumber(OutputChannel& channel, float value, LineEnd lineEnd = LineEnd::no);
// Writes (count modulo the line width) blanks; a negative count writes none.
void writeBlanks(OutputChannel& channel, int count);
// Moves to column ((column - 1) modulo width) + 1 with blanks, ending the line first when the
// channel is already past it.
void tabTo(OutputChannel& channel, int column);

}  // namespace musurvey

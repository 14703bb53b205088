#pragma once

#include <cstddef>
#include <cstdint>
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
  // Writes characters exactly as given, as put does one by one.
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

// The step `write` made so that every attempt of it first takes back what an earlier, failed
// attempt left in the channel (null for a file whose open the trap passed over): a file then
// holds the step's text once however often it was tried; a printer prints it again. The first
// attempt finds nothing to take back, so only a repeated one asks the channel.
template <class Write>
auto rewritingAttempts(OutputChannel* channel, Write&& write) {
  const std::size_t start = channel != nullptr ? channel->retractable() : 0;
  return [channel, start, &write, repeated = false]() mutable {
    if (repeated && channel != nullptr) channel->retractTo(start);
    repeated = true;
    write();
  };
}

// The column of a file or printer channel after the text: a carriage return goes back to column 1,
// every other control character takes no column. A file asks it of the bytes it holds, back to
// their last carriage return, only when its column is wanted (a tab on the report).
int columnAfter(int column, std::string_view text);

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

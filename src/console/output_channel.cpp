#include "console/output_channel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/number_forms.h"

namespace musurvey {
namespace {

void writeCharacters(OutputChannel& channel, std::string_view text, LineEnd lineEnd) {
  channel.putText(text);
  if (lineEnd == LineEnd::yes) channel.endLine();
}

// Up to a line's width of blanks (no channel is wider than 255).
void putBlanks(OutputChannel& channel, int count) {
  static const std::string blanks(255, ' ');
  if (count > 0) channel.putText(std::string_view(blanks).substr(0, count));
}

}  // namespace

namespace {

// Whether eight characters hold one below 32: a character below 32 borrows in the subtraction
// and has its top bit clear, and the lowest borrowing character is always a real one.
bool holdsControl(std::uint64_t eight) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  return ((eight - 32 * ones) & ~eight & (0x80 * ones)) != 0;
}

std::uint64_t loadEight(const char* text) {
  std::uint64_t eight;
  std::memcpy(&eight, text, sizeof eight);
  return eight;
}

// Whether the text holds a carriage return or another control character, a word at a time;
// a short text is read as two overlapping words or characters.
bool holdsControl(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  if (size >= 8) {
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      if (holdsControl(loadEight(p + i))) return true;
    }
    return holdsControl(loadEight(p + size - 8));
  }
  if (size >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + size - 4, sizeof last);
    return holdsControl((std::uint64_t{first} << 32) | last);
  }
  for (char c : text) {
    if (static_cast<std::uint8_t>(c) < 32) return true;
  }
  return false;
}

}  // namespace

int columnAfter(int column, std::string_view text) {
  if (!holdsControl(text)) return column + static_cast<int>(text.size());
  const std::size_t lastReturn = text.rfind('\r');
  if (lastReturn != std::string_view::npos) {
    column = 1;
    text.remove_prefix(lastReturn + 1);
  }
  return column + static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
           return static_cast<std::uint8_t>(c) >= 32;
         }));
}

void writeText(OutputChannel& channel, std::string_view text, LineEnd lineEnd) {
  if (channel.fitsItems()) {
    const int room = channel.lineWidth() - (channel.column() - 1);
    if (static_cast<int>(text.size()) > room && channel.column() != 1) channel.endLine();
  }
  writeCharacters(channel, text, lineEnd);
}

void writeUnfitted(OutputChannel& channel, std::string_view text, LineEnd lineEnd) {
  writeCharacters(channel, text, lineEnd);
}

void writeNumber(OutputChannel& channel, float value, LineEnd lineEnd) {
  writeText(channel, printForm(value), lineEnd);
}

void writeBlanks(OutputChannel& channel, int count) {
  putBlanks(channel, std::max(count, 0) % channel.lineWidth());
}

void tabTo(OutputChannel& channel, int column) {
  const int target = (std::max(column, 1) - 1) % channel.lineWidth() + 1;
  if (channel.column() > target) {
    channel.endLine();
    putBlanks(channel, target - 1);
    return;
  }
  putBlanks(channel, target - channel.column());
}

}  // namespace musurvey

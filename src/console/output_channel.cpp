#include "console/output_channel.h"

#include <algorithm>

#include "console/number_forms.h"

namespace musurvey {
namespace {

void writeCharacters(OutputChannel& channel, std::string_view text, LineEnd lineEnd) {
  for (char c : text) channel.put(static_cast<std::uint8_t>(c));
  if (lineEnd == LineEnd::yes) channel.endLine();
}

}  // namespace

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
  const int blanks = std::max(count, 0) % channel.lineWidth();
  for (int i = 0; i < blanks; ++i) channel.put(' ');
}

void tabTo(OutputChannel& channel, int column) {
  const int target = (std::max(column, 1) - 1) % channel.lineWidth() + 1;
  if (channel.column() > target) {
    channel.endLine();
    for (int i = 1; i < target; ++i) channel.put(' ');
    return;
  }
  const int blanks = target - channel.column();
  for (int i = 0; i < blanks; ++i) channel.put(' ');
}

int columnAfter(std::string_view bytes) {
  int column = 1;
  for (char c : bytes) {
    if (c == '\r') {
      column = 1;
    } else if (static_cast<std::uint8_t>(c) >= 32) {
      ++column;
    }
  }
  return column;
}

}  // namespace musurvey

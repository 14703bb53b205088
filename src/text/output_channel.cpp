/*
 * Writes texts, numbers and blanks through a channel's virtual functions, steered by its column
 * and line width. Texts and numbers share one fitting check before they go out. Blanks and tabs
 * first reduce their argument by the line width, then send slices of one constant run.
 */
#include "text/output_channel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "text/number_forms.h"

namespace musurvey {
namespace {

// A run of blanks as long as the widest line (a file's), of which every shorter run is a part.
constexpr auto blankRun = [] {
  std::array<char, 255> run{};
  run.fill(' ');
  return run;
}();

void putBlanks(OutputChannel& channel, int count) {
  while (count > 0) {
    const std::size_t part = std::min(static_cast<std::size_t>(count), blankRun.size());
    channel.putText(std::string_view(blankRun.data(), part));
    count -= static_cast<int>(part);
  }
}

}  // namespace

int columnAfter(int column, std::string_view text) {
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
    // At column 71 of 80 the room is 80 - 70 = 10, so 11 characters go to a new line. At column 1
    // a new line would gain no room.
    const int room = channel.lineWidth() - (channel.column() - 1);
    if (static_cast<int>(text.size()) > room && channel.column() != 1) channel.endLine();
  }
  writeUnfitted(channel, text, lineEnd);
}

void writeNumber(OutputChannel& channel, float value, LineEnd lineEnd) {
  writeText(channel, printForm(value), lineEnd);
}

void writeBlanks(OutputChannel& channel, int count) {
  putBlanks(channel, std::max(count, 0) % channel.lineWidth());
}

void tabTo(OutputChannel& channel, int column) {
  // On a width of 80, column 85 becomes 84 % 80 + 1 = 5; zero and negative columns count as 1.
  const int target = (std::max(column, 1) - 1) % channel.lineWidth() + 1;
  const int now = channel.column();
  if (now > target) {
    channel.endLine();
    putBlanks(channel, target - 1);
    return;
  }
  putBlanks(channel, target - now);
}

}  // namespace musurvey

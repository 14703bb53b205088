/*
 * The whole screen model is copied before the first colour change, drawn over, and assigned back
 * once the operator has answered. In between, folded cuts the reason into lines that keep equal
 * margins left and right. The rows under the reason move down with its number of lines.
 */
#include "console/notice_screen.h"

#include <string>
#include <vector>

#include "console/write_line_at.h"
#include "text/screen_model.h"

namespace musurvey {
namespace {

constexpr int textColumn = 10;
constexpr std::size_t lineWidth = 80 - 2 * textColumn;
constexpr std::size_t mostReasonLines = 6;

// The reason in lines of the notice's width, broken at blanks where it can be; a reason too long
// for the screen ends with "...".
std::vector<std::string> folded(std::string_view reason) {
  std::vector<std::string> lines;
  while (!reason.empty() && lines.size() < mostReasonLines) {
    std::size_t cut = reason.size();
    if (cut > lineWidth) {
      // A blank at index 60 still counts, as the line before it is then exactly 60 characters; a
      // longer unbroken word is cut at 60.
      cut = reason.rfind(' ', lineWidth);
      if (cut == std::string_view::npos || cut == 0) cut = lineWidth;
    }
    lines.emplace_back(reason.substr(0, cut));
    reason.remove_prefix(cut);
    while (!reason.empty() && reason.front() == ' ') reason.remove_prefix(1);
  }
  if (!reason.empty()) lines.back().replace(lines.back().size() - 3, 3, "...");
  return lines;
}

}  // namespace

void showNotice(ConsoleScreen& console, std::string_view what, std::string_view reason,
                std::string_view meaning) {
  const ScreenModel shown = console.screen();
  console.setColors(color::lightGrey, color::blue);
  console.clearScreen();
  writeLineAt(console, 10, textColumn, what);
  // Six reason lines fill rows 12 to 17, which puts the meaning on row 19 and the prompt on row
  // 21, still on the screen.
  int row = 12;
  for (const std::string& line : folded(reason)) writeLineAt(console, row++, textColumn, line);
  writeLineAt(console, row + 1, textColumn, meaning);
  console.moveCursor(row + 3, textColumn);
  console.askText("STRIKE 'RETURN' TO CONTINUE", PromptMark::no, LineEnd::yes);
  console.screen() = shown;
}

}  // namespace musurvey

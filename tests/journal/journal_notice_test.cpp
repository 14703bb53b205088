#include "journal/journal_notice.h"

#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/scripted_console.h"

namespace musurvey {
namespace {

using testing::ScriptedConsole;

// The notice takes one answer; then the screen is the one it interrupted, cell by cell, with its
// cursor (also one waiting past column 80) and its colours, so that the question that read the
// answer goes on as if nothing had come between.
TEST(JournalNotice, ShowsTheReasonAndGivesBackTheScreenAsItStood) {
  ScriptedConsole c("ignored, answer\n\nnext\n");
  ConsoleScreen& console = c.console;
  console.moveCursor(3, 5);
  console.writeText("ENTER MU DATA FOR  500 '", LineEnd::yes);
  console.setColors(color::yellow, color::blue);
  console.moveCursor(6, 75);
  console.writeText("123456");  // the cursor waits after column 80
  const ScreenModel before = console.screen();

  showJournalNotice(console, "THE DISK IS FULL");

  const ScreenModel& after = console.screen();
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      ASSERT_EQ(after.cell(row, column), before.cell(row, column)) << row << "," << column;
    }
  }
  EXPECT_EQ(after.row(), before.row());
  EXPECT_EQ(after.column(), before.column());
  EXPECT_EQ(after.foreground(), color::yellow);
  EXPECT_EQ(after.background(), color::blue);
  // A comma in the answer is asked again, as on any screen; the next line is left for the next
  // question.
  EXPECT_EQ(console.askText("", PromptMark::no, LineEnd::no), "next");

  const std::vector<testing::ScreenDump> shown = testing::parseScreenDumps(c.screens.str());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(testing::isScreen("journal", "journal_notice_disk_full", shown[0]));
  EXPECT_EQ(shown[1].line(18), "Redo from start");
  EXPECT_EQ(shown[2].line(6), std::string(74, ' ') + "123456");
  EXPECT_EQ(std::make_pair(shown[2].row, shown[2].column), std::make_pair(6, 80));
}

}  // namespace
}  // namespace musurvey

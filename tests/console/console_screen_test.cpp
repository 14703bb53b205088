/*
 * Drives a ConsoleScreen through a ScriptedConsole, whose constructor takes the keys to be typed
 * as one string, with a line end closing each answer. The asking calls use up that script in
 * order, so a rejected answer costs one more line of it than there are calls. The tests then
 * compare the returned values, the rows of the screen and the cursor, where rows and columns count
 * from 1 and row() gives a row without its trailing blanks. The writing tests check where text
 * lands and when rows scroll, and the last test fixes the format of the screen dumps collected in
 * screens.
 */
#include "console/console_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/raised_error.h"
#include "support/scripted_console.h"
#include "text/cp437.h"

namespace musurvey {
namespace {

using testing::ScriptedConsole;

// An empty line counts as 0, and blanks inside a number are skipped, so "1 2" reads as 12.
TEST(ConsoleScreenAsk, NumberAnswers) {
  ScriptedConsole c("\n1 2\n");
  EXPECT_EQ(c.console.askNumber("", PromptMark::yes, LineEnd::yes), 0);
  EXPECT_EQ(c.console.askNumber("", PromptMark::yes, LineEnd::yes), 12);
}

// The line end after "3X" puts the cursor on row 6, and the message starts with a line end of its
// own, which leaves row 6 empty. The prompt is then repeated at column 1, not at column 10 where
// it first stood.
TEST(ConsoleScreenAsk, RedoWithLineEndLeavesOneEmptyRow) {
  ScriptedConsole c("3X\n7\n");
  c.console.moveCursor(5, 10);
  EXPECT_EQ(c.console.askNumber("", PromptMark::yes, LineEnd::yes), 7);
  EXPECT_EQ(c.row(5), "         ? 3X");
  EXPECT_EQ(c.row(6), "");
  EXPECT_EQ(c.row(7), "Redo from start");
  EXPECT_EQ(c.row(8), "? 7");
  EXPECT_EQ(c.console.screen().row(), 9);
  EXPECT_EQ(c.console.screen().column(), 1);
}

// Without a line end the cursor stays behind the X on row 23, so the message goes to row 24. The
// line end after the message scrolls the screen up by one, which is why the first prompt is found
// on row 22 and the second on row 24.
TEST(ConsoleScreenAsk, RedoWithoutLineEndStandsRightBelow) {
  ScriptedConsole c("X\n4\n");
  c.console.moveCursor(23, 5);
  EXPECT_EQ(c.console.askNumber("POINT - ", PromptMark::no, LineEnd::no), 4);
  EXPECT_EQ(c.row(22), "    POINT - X");
  EXPECT_EQ(c.row(23), "Redo from start");
  EXPECT_EQ(c.row(24), "POINT - 4");
}

// A number too large to hold is reported and then asked for again; no clipped value is returned.
// Both messages follow the single empty row that the line end after the answer leaves.
TEST(ConsoleScreenAsk, OverflowComesBeforeRedo) {
  ScriptedConsole c("1E99\n5\n");
  c.console.moveCursor(3, 1);
  EXPECT_EQ(c.console.askNumber("", PromptMark::yes, LineEnd::yes), 5);
  EXPECT_EQ(c.row(3), "? 1E99");
  EXPECT_EQ(c.row(4), "");
  EXPECT_EQ(c.row(5), "Overflow");
  EXPECT_EQ(c.row(6), "Redo from start");
  EXPECT_EQ(c.row(7), "? 5");
}

// askText trims the blanks around an answer and rejects an unquoted comma, while quotes let the
// comma through. The second call therefore uses two lines of the script. askLine takes its line as
// it stands, blanks and commas included.
TEST(ConsoleScreenAsk, TextAnswers) {
  ScriptedConsole c("  A  \nA,B\n\"A,B\"\n  lead, commas  \n");
  EXPECT_EQ(c.console.askText("", PromptMark::yes, LineEnd::yes), "A");
  EXPECT_EQ(c.console.askText("", PromptMark::yes, LineEnd::yes), "A,B");  // after a redo
  EXPECT_EQ(c.console.askLine(""), "  lead, commas  ");
  EXPECT_NE(c.screens.str().find("Redo from start"), std::string::npos);
}

TEST(ConsoleScreenAsk, BackspaceAndTheLengthLimit) {
  // The literal is split after \x7f because a hexadecimal escape takes in every hex digit that
  // follows, and D is one. Typed out, AB loses its B, then AC loses its C, and D makes AD.
  ScriptedConsole c(
      "AB\bC\x7f"
      "D\n" +
      std::string(300, '9') + "\n");
  EXPECT_EQ(c.console.askLine(""), "AD");
  EXPECT_EQ(c.row(1), "AD");
  // Characters typed beyond the limit are dropped, and the line end still closes the answer.
  EXPECT_EQ(c.console.askLine("").size(), static_cast<std::size_t>(maxAnswerLength));
}

// Control bytes never enter an answer, whether typed as the glyph the screen shows for them
// (a line end typed as U+25D9 would split the line of HEADER it is stored in) or as the byte.
TEST(ConsoleScreenAsk, ControlBytesAreIgnoredLikeOtherControlKeys) {
  std::vector<std::string> typed;
  for (int byte = 1; byte < 32; ++byte) {
    typed.push_back(cp437::toUtf8(std::string(1, static_cast<char>(byte))));
  }
  // DEL lies outside the loop's range of 1 to 31, so its glyph is added by hand.
  typed.push_back(cp437::toUtf8("\x7f"));  // the glyph of DEL, U+2302
  // The bytes themselves, as scripted mode passes them on (8 and 127 are Backspace there).
  for (const std::string& raw :
       {std::string("\t"), std::string("\x01"), std::string("\x1b"), std::string(1, '\0')}) {
    typed.push_back(raw);
  }
  for (const std::string& control : typed) {
    ScriptedConsole c("A" + control + "B\n");
    c.console.moveCursor(4, 1);
    EXPECT_EQ(c.console.askLine(""), "AB") << control;
    // The row shows that the ignored key is not echoed either, and the cursor on row 5 that it did
    // not end the line early.
    EXPECT_EQ(c.row(4), "AB") << control;
    EXPECT_EQ(c.console.screen().row(), 5) << control;
  }
}

// The replay of an unfinished data set: queued answers leave exactly the screen that typing them
// leaves, reach neither the terminal nor the observer, and the answer after them is typed.
TEST(ConsoleScreenAsk, QueuedAnswersLeaveTheScreenTypingThemLeaves) {
  // Three calls use up these four answers: "A,B" is rejected and "  7 " taken in its place, the
  // 300 digits go to askLine, and the empty string answers the last call.
  const std::vector<std::string> answers{"A,B", "  7 ", std::string(300, '9'), ""};
  auto ask = [](ConsoleScreen& console) {
    std::vector<std::string> got;
    // Starting at row 20, the redo and the long answer reach the bottom of the screen, so
    // scrolling is compared as well.
    console.moveCursor(20, 70);
    got.push_back(console.askText("", PromptMark::yes, LineEnd::yes));  // after a redo
    got.push_back(console.askLine(""));
    got.push_back(console.askText("", PromptMark::no, LineEnd::no));
    return got;
  };
  std::string script;
  for (const std::string& answer : answers) script += answer + "\n";
  script += "x\n";
  ScriptedConsole typed(script);
  const std::vector<std::string> typedAnswers = ask(typed.console);

  ScriptedConsole replayed("x\n");
  std::vector<std::string> observed;
  // The observer is set before the answers are queued, so it would catch a replayed answer that
  // leaked through.
  replayed.console.observeAnswers([&](const std::string& answer) { observed.push_back(answer); });
  replayed.console.queueAnswers(answers);
  EXPECT_EQ(replayed.console.queuedAnswers(), 4u);
  EXPECT_EQ(ask(replayed.console), typedAnswers);
  EXPECT_EQ(replayed.console.queuedAnswers(), 0u);
  EXPECT_EQ(replayed.screens.str(), "");  // no screen shown while replaying
  EXPECT_EQ(replayed.console.askLine(""), "x");
  EXPECT_EQ(observed, std::vector<std::string>{"x"});
  // The typed console must take its "x" too, or the two screens would differ by one answer in the
  // comparison below.
  EXPECT_EQ(typed.console.askLine(""), "x");

  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      ASSERT_EQ(replayed.console.screen().cell(row, column),
                typed.console.screen().cell(row, column))
          << row << "," << column;
    }
  }
  EXPECT_EQ(replayed.console.screen().row(), typed.console.screen().row());
  EXPECT_EQ(replayed.console.screen().column(), typed.console.screen().column());
}

// The error trap's prompts are no answers of the data set: while answers are unobserved (also
// twice over) the observer sees none, and after that every one again.
TEST(ConsoleScreenAsk, UnobservedAnswersReachNoObserverUntilTheyEnd) {
  ScriptedConsole c("a\nb\nc\nd\n");
  std::vector<std::string> observed;
  c.console.observeAnswers([&](const std::string& answer) { observed.push_back(answer); });
  c.console.askLine("");
  {
    // The guard works through its lifetime, so it needs a name: an unnamed temporary would end on
    // this same line. Here "b" is asked under one guard, "c" under two, and "d" after both have
    // ended.
    const ConsoleScreen::UnobservedAnswers outer(c.console);
    c.console.askLine("");
    {
      const ConsoleScreen::UnobservedAnswers inner(c.console);
      c.console.askLine("");
    }
  }
  c.console.askLine("");
  EXPECT_EQ(observed, (std::vector<std::string>{"a", "d"}));
}

// Running out of input is an exception and not an empty answer, which a caller could not tell from
// a bare Enter.
TEST(ConsoleScreenAsk, EndOfInputWhileWaiting) {
  ScriptedConsole c("");
  EXPECT_THROW(c.console.askLine(""), InputEnded);
}

TEST(ConsoleScreenWrite, BadPositionRaisesIllegalFunctionCall) {
  ScriptedConsole c;
  // Each pair is just outside one edge of the 25 by 80 screen. Naming the type of the first pair
  // is enough for the others to follow.
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      c.console.moveCursor(row, column);
      ADD_FAILURE() << row << "," << column;
    } catch (const RaisedError& error) {
      EXPECT_EQ(error.number(), 5);
    }
  }
  EXPECT_NO_THROW(c.console.moveCursor(25, 80));
}

// 20 and 61 characters make 81, one more than a row holds, so the second text moves down whole and
// is not split at column 80.
TEST(ConsoleScreenWrite, TextThatDoesNotFitStartsOnTheNextRow) {
  ScriptedConsole c;
  c.console.moveCursor(10, 1);
  c.console.writeText(std::string(20, '-'));
  c.console.writeText(std::string(61, 'A'));
  EXPECT_EQ(c.row(10), std::string(20, '-'));
  EXPECT_EQ(c.row(11), std::string(61, 'A'));
}

TEST(ConsoleScreenWrite, TextLongerThanARowContinuesAtColumnOne) {
  ScriptedConsole c;
  c.console.writeText(std::string(85, 'B'), LineEnd::yes);
  EXPECT_EQ(c.row(1), std::string(80, 'B'));
  EXPECT_EQ(c.row(2), "BBBBB");
  EXPECT_EQ(c.console.screen().row(), 3);
}

// 76 characters from column 5 end exactly in column 80. The full row and the requested line end
// together move down one row, to 11 and not 12.
TEST(ConsoleScreenWrite, ARowFilledToColumn80EndsOnce) {
  ScriptedConsole c;
  c.console.moveCursor(10, 5);
  c.console.writeText(std::string(76, 'C'), LineEnd::yes);
  EXPECT_EQ(c.console.screen().row(), 11);
  EXPECT_EQ(c.console.screen().column(), 1);
}

// Only rows 1 to 24 scroll: "first" leaves at the top, "bottom" moves up to row 23, and the cursor
// stays on row 24.
TEST(ConsoleScreenWrite, LineEndOnRow24ScrollsAndKeepsRow25) {
  ScriptedConsole c;
  c.console.moveCursor(1, 1);
  c.console.writeText("first", LineEnd::yes);
  c.console.moveCursor(24, 1);
  c.console.writeText("bottom", LineEnd::yes);
  EXPECT_EQ(c.row(1), "");
  EXPECT_EQ(c.row(23), "bottom");
  EXPECT_EQ(c.row(24), "");
  EXPECT_EQ(c.row(25), "");
  EXPECT_EQ(c.console.screen().row(), 24);
}

TEST(ConsoleScreenWrite, TabToAndBlanks) {
  ScriptedConsole c;
  c.console.tabTo(10);
  EXPECT_EQ(c.console.screen().column(), 10);
  c.console.moveCursor(3, 15);
  // Column 10 is already behind the cursor at column 15, so the tab goes to column 10 of the next
  // row.
  c.console.tabTo(10);
  EXPECT_EQ(c.console.screen().row(), 4);
  EXPECT_EQ(c.console.screen().column(), 10);
  c.console.moveCursor(5, 1);
  c.console.tabTo(90);  // modulo the width: column 10
  EXPECT_EQ(c.console.screen().column(), 10);
  c.console.moveCursor(6, 1);
  // 83 is 80 + 3, so the cursor ends three columns past column 1. A negative count leaves it where
  // it is.
  c.console.writeBlanks(83);
  EXPECT_EQ(c.console.screen().column(), 4);
  c.console.writeBlanks(-2);
  EXPECT_EQ(c.console.screen().column(), 4);
}

TEST(ConsoleScreenWrite, NumbersAndColours) {
  ScriptedConsole c;
  c.console.moveCursor(17, 22);
  c.console.writeNumber(500);
  EXPECT_EQ(c.row(17), std::string(21, ' ') + " 500");
  c.console.setColors(14, 1);
  c.console.writeText("Y");
  // The number takes columns 22 to 26, with a blank for the sign before 500 and another blank
  // after it, so Y stands in column 27. Text already written keeps its colour, 7.
  EXPECT_EQ(c.console.screen().cell(17, 27).foreground, 14);
  EXPECT_EQ(c.console.screen().cell(17, 26).foreground, 7);
  c.console.clearScreen();
  EXPECT_EQ(c.console.screen().row(), 1);
  EXPECT_EQ(c.row(17), "");
}

TEST(ScriptedTerminal, DumpsTheScreenBeforeEachAnswerAndAtTheEnd) {
  ScriptedConsole c("hi\r\n");
  c.console.moveCursor(17, 30);
  c.console.writeText("\x01");
  EXPECT_EQ(c.console.askLine(""), "hi");
  c.terminal.finish(c.console.screen());
  // A dump is a form feed, the cursor as row,column, and then 25 rows with a line end each: here
  // 16 empty ones, the row with the glyph, and 8 more.
  const std::string expectedFirst = "\f17,31\n" + std::string(16, '\n') + std::string(29, ' ') +
                                    "\u263A\n" + std::string(8, '\n');
  const std::string all = c.screens.str();
  // The second substr below throws when its offset lies past the end, so a short dump has to stop
  // the test here.
  ASSERT_GE(all.size(), expectedFirst.size());
  EXPECT_EQ(all.substr(0, expectedFirst.size()), expectedFirst);
  EXPECT_EQ(all.substr(expectedFirst.size(), 7), "\f18,1\n\n");
}

}  // namespace
}  // namespace musurvey

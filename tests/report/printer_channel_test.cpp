#include "report/printer_channel.h"

#include <gtest/gtest.h>

#include "support/recording_printer.h"

namespace musurvey {
namespace {

using testing::RecordingPrinter;

TEST(PrinterChannel, EveryCarriageReturnGetsOneLineFeed) {
  RecordingPrinter port;
  PrinterChannel channel(port);
  writeText(channel, "AB", LineEnd::yes);
  writeText(channel, "\r");
  writeText(channel, "C\n");
  EXPECT_EQ(port.received, "AB\r\n\r\nC\n");
}

TEST(PrinterChannel, CountsColumns) {
  struct Case {
    std::string_view text;
    int column;
  };
  const Case cases[] = {
      {"", 1},         {"ABC", 4},        {"ABC\r", 1},    {"ABC\b", 3},    {"\b", 1},
      {"AB\b\b\b", 1}, {"AB\n\f\x01", 3}, {"AB\r\nCD", 3}, {"\xdb\xb0", 3},
  };
  for (const Case& c : cases) {
    RecordingPrinter port;
    PrinterChannel channel(port);
    writeUnfitted(channel, c.text);
    EXPECT_EQ(channel.column(), c.column) << ::testing::PrintToString(std::string(c.text));
  }
}

TEST(PrinterChannel, ALineEndFollowsACharacterInColumn102) {
  RecordingPrinter port;
  PrinterChannel channel(port);
  writeUnfitted(channel, std::string(101, 'a'));
  EXPECT_EQ(channel.column(), 102);
  writeUnfitted(channel, "bc");
  EXPECT_EQ(port.received, std::string(101, 'a') + "b\r\nc");
  EXPECT_EQ(channel.column(), 2);

  // A line of exactly 102 characters is followed by an empty line on paper.
  RecordingPrinter full;
  PrinterChannel exact(full);
  writeUnfitted(exact, std::string(102, 'x'), LineEnd::yes);
  EXPECT_EQ(full.received, std::string(102, 'x') + "\r\n\r\n");
}

TEST(PrinterChannel, TextsAreFittedOnTheLineButPatternsAreNot) {
  RecordingPrinter port;
  PrinterChannel channel(port);
  writeText(channel, std::string(47, 'r'));
  writeText(channel, std::string(55, 'w'));  // exactly the room left
  EXPECT_EQ(port.received, std::string(47, 'r') + std::string(55, 'w') + "\r\n");

  RecordingPrinter fitted;
  PrinterChannel second(fitted);
  writeText(second, std::string(47, 'r'));
  writeText(second, std::string(56, 'w'));  // one too many: a line of its own
  EXPECT_EQ(fitted.received, std::string(47, 'r') + "\r\n" + std::string(56, 'w'));

  RecordingPrinter unfitted;
  PrinterChannel third(unfitted);
  writeText(third, std::string(100, 'd'));
  writeUnfitted(third, "%100");
  EXPECT_EQ(unfitted.received, std::string(100, 'd') + "%1\r\n00");
}

TEST(PrinterChannel, TabToCountsWithTheWidthOf102) {
  RecordingPrinter port;
  PrinterChannel channel(port);
  tabTo(channel, 6);
  writeText(channel, "X");
  tabTo(channel, 3);    // past it: a line end, then two blanks
  tabTo(channel, 105);  // column 3 again: nothing to write
  writeText(channel, "Y");
  EXPECT_EQ(port.received, "     X\r\n  Y");
}

TEST(PrinterChannel, AFailedSendKeepsTheColumnOfWhatReachedThePrinter) {
  RecordingPrinter port;
  port.failAt = 3;
  port.failures = 1;
  PrinterChannel channel(port);
  EXPECT_THROW(writeUnfitted(channel, "ABCDE"), RaisedError);
  EXPECT_EQ(port.received, "ABC");
  EXPECT_EQ(channel.column(), 4);
  writeUnfitted(channel, "ABCDE");  // the repeat prints the part of the line again
  EXPECT_EQ(port.received, "ABCABCDE");
  EXPECT_EQ(channel.column(), 9);
}

TEST(PrinterChannel, ALineEndThatFailedAtColumn102IsSentBeforeTheNextCharacter) {
  RecordingPrinter port;
  port.failAt = 102;
  port.failures = 1;
  PrinterChannel channel(port);
  EXPECT_THROW(writeUnfitted(channel, std::string(102, 'x')), RaisedError);
  writeUnfitted(channel, "y");
  EXPECT_EQ(port.received, std::string(102, 'x') + "\r\ny");
}

}  // namespace
}  // namespace musurvey

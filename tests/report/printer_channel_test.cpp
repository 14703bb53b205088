#include "report/printer_channel.h"

#include <gtest/gtest.h>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "support/memory_devices.h"

namespace musurvey {
namespace {

using Op = testing::DeviceOperation;

// A printer channel on the fake's printer port, and what reached the printer.
struct Printer {
  testing::MemoryDevices devices;
  PrinterChannel channel{devices.openPrinter("lpt1:")};
  const std::string& received() const { return devices.printed; }
};

TEST(PrinterChannel, EveryCarriageReturnGetsOneLineFeed) {
  Printer port;
  PrinterChannel& channel = port.channel;
  writeText(channel, "AB", LineEnd::yes);
  writeText(channel, "\r");
  writeText(channel, "C\n");
  EXPECT_EQ(port.received(), "AB\r\n\r\nC\n");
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
    Printer port;
    PrinterChannel& channel = port.channel;
    writeUnfitted(channel, c.text);
    EXPECT_EQ(channel.column(), c.column) << ::testing::PrintToString(std::string(c.text));
  }
}

TEST(PrinterChannel, ALineEndFollowsACharacterInColumn102) {
  Printer port;
  PrinterChannel& channel = port.channel;
  writeUnfitted(channel, std::string(101, 'a'));
  EXPECT_EQ(channel.column(), 102);
  writeUnfitted(channel, "bc");
  EXPECT_EQ(port.received(), std::string(101, 'a') + "b\r\nc");
  EXPECT_EQ(channel.column(), 2);

  // A line of exactly 102 characters is followed by an empty line on paper.
  Printer full;
  PrinterChannel& exact = full.channel;
  writeUnfitted(exact, std::string(102, 'x'), LineEnd::yes);
  EXPECT_EQ(full.received(), std::string(102, 'x') + "\r\n\r\n");
}

TEST(PrinterChannel, TextsAreFittedOnTheLineButPatternsAreNot) {
  Printer port;
  PrinterChannel& channel = port.channel;
  writeText(channel, std::string(47, 'r'));
  writeText(channel, std::string(55, 'w'));  // exactly the room left
  EXPECT_EQ(port.received(), std::string(47, 'r') + std::string(55, 'w') + "\r\n");

  Printer fitted;
  PrinterChannel& second = fitted.channel;
  writeText(second, std::string(47, 'r'));
  writeText(second, std::string(56, 'w'));  // one too many: a line of its own
  EXPECT_EQ(fitted.received(), std::string(47, 'r') + "\r\n" + std::string(56, 'w'));

  Printer unfitted;
  PrinterChannel& third = unfitted.channel;
  writeText(third, std::string(100, 'd'));
  writeUnfitted(third, "%100");
  EXPECT_EQ(unfitted.received(), std::string(100, 'd') + "%1\r\n00");
}

TEST(PrinterChannel, TabToCountsWithTheWidthOf102) {
  Printer port;
  PrinterChannel& channel = port.channel;
  tabTo(channel, 6);
  writeText(channel, "X");
  tabTo(channel, 3);    // past it: a line end, then two blanks
  tabTo(channel, 105);  // column 3 again: nothing to write
  writeText(channel, "Y");
  EXPECT_EQ(port.received(), "     X\r\n  Y");
}

// Each text reaches the port in one send.
TEST(PrinterChannel, HandsThePortWholeTexts) {
  Printer port;
  PrinterChannel& channel = port.channel;
  writeUnfitted(channel, "  1500 -  2000    45*    ", LineEnd::yes);
  writeUnfitted(channel, std::string(150, 'w'));
  EXPECT_EQ(port.devices.callsOf(Op::printerSend, "lpt1:"), 3);
  EXPECT_EQ(port.received(), "  1500 -  2000    45*    \r\n" + std::string(102, 'w') + "\r\n" +
                                 std::string(48, 'w'));
}

// A send that fails leaves the column where the text began, so that the repeated step lays the
// text out as the first attempt did (the line end owed after column 102 included).
TEST(PrinterChannel, AFailedTextLeavesTheColumnWhereItBegan) {
  struct Case {
    std::string before;
    std::string text;
    std::size_t failingByte;
    std::string received;
    int column;
  };
  const Case cases[] = {
      {"", "ABCDE", 3, "ABCDE", 6},
      {"12", "ABCDE", 4, "12ABCDE", 8},
      {"", std::string(102, 'x'), 102, std::string(102, 'x') + "\r\n", 1},
      {"", "AB\rC", 3, "AB\r\nC", 2},
  };
  for (const Case& c : cases) {
    Printer port;
    PrinterChannel& channel = port.channel;
    writeUnfitted(channel, c.before);
    port.devices.failNext({.operation = Op::printerSend,
                           .errorNumber = errnum::outOfPaper,
                           .fromByte = c.failingByte});
    const int start = channel.column();
    EXPECT_THROW(writeUnfitted(channel, c.text), RaisedError);
    EXPECT_EQ(channel.column(), start);
    writeUnfitted(channel, c.text);
    EXPECT_EQ(port.received(), c.received) << c.text;
    EXPECT_EQ(channel.column(), c.column) << c.text;
  }
}

}  // namespace
}  // namespace musurvey

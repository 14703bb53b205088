// The runway log: its entries, and every kind of line that is named and left out.
#include "history/runway_log.h"

#include <gtest/gtest.h>

#include <string>

namespace musurvey {
namespace {

const std::string header = "airport,runway,date,work,from_ft,to_ft,landings_per_day,note\r\n";

// One input mixes a byte order mark, CRLF, LF and lone CR line ends, a blank line, a quoted comma
// and a last line without an end, and all of it must read without a problem.
TEST(RunwayLog, ReadsWorksAndTrafficInAnyCase) {
  const RunwayLog log = readRunwayLog(
      "\xEF\xBB\xBF" + header +
      "LAKESIDE REGIONAL, 09 ,2026-02-02,Rubber Removal,0,2700,,\"contractor, night\"\r\n"
      "LAKESIDE REGIONAL,09,2025-01-01,TRAFFIC,,,45,\r\n"
      "\r\n"
      "LAKESIDE REGIONAL,09,2024-06-01,resurfacing,,,,whole runway\n"
      "LAKESIDE REGIONAL,09,2024-07-01,grooving,,,12,count ignored on a work\r"
      "LAKESIDE REGIONAL,09,2024-08-01,other,100.5,200,,lights");
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.problems.empty()) << log.problems.front().problem;
  ASSERT_EQ(log.entries.size(), 5u);
  const RunwayLogEntry& removal = log.entries[0];
  EXPECT_EQ(removal.airport, "LAKESIDE REGIONAL");
  EXPECT_EQ(removal.runway, "09");
  EXPECT_EQ(removal.date, (CalendarDate{2, 2, 2026}));
  EXPECT_EQ(removal.work, LoggedWork::rubberRemoval);
  EXPECT_EQ(removal.fromFt, 0);
  EXPECT_EQ(removal.toFt, 2700);
  EXPECT_EQ(removal.note, "contractor, night");
  EXPECT_EQ(removal.line, 2);
  EXPECT_EQ(log.entries[1].work, LoggedWork::traffic);
  EXPECT_EQ(log.entries[1].landingsPerDay, 45);
  EXPECT_EQ(log.entries[2].work, LoggedWork::resurfacing);
  // Empty distances stay unset instead of becoming 0, which tells a whole runway from a stretch
  // that starts at 0 as in the first entry.
  EXPECT_FALSE(log.entries[2].fromFt);
  // Blank lines give no entry but are counted: header 1, removal 2, traffic 3, blank 4,
  // resurfacing 5.
  EXPECT_EQ(log.entries[2].line, 5);
  EXPECT_EQ(log.entries[3].work, LoggedWork::grooving);
  // The 12 on the grooving line is dropped without a problem, since a count belongs to traffic
  // only.
  EXPECT_FALSE(log.entries[3].landingsPerDay);
  EXPECT_EQ(log.entries[4].fromFt, 100.5);
}

TEST(RunwayLog, ABadLineIsNamedWithItsReasonAndLeftOut) {
  struct Case {
    const char* line;
    const char* problem;  // the start of it
  };
  // Each line breaks one rule. Equal ends (100 to 100) are refused like reversed ones, and the
  // last two have one comma too few and one too many.
  const Case cases[] = {
      {"A,09,2026-02-02,sweeping,,,,", "work \"sweeping\" is none of"},
      {"A,09,2026-02-30,other,,,,", "date \"2026-02-30\" is not a date"},
      {"A,09,02-02-2026,other,,,,", "date \"02-02-2026\" is not a date"},
      {"A,09,2026-02-02,other,1O0,200,,", "from_ft \"1O0\" is not a distance"},
      {"A,09,2026-02-02,other,-5,200,,", "from_ft \"-5\" is not a distance"},
      {"A,09,2026-02-02,other,100,100,,", "to_ft \"100\" is not above from_ft"},
      {"A,09,2026-02-02,other,300,100,,", "to_ft \"100\" is not above from_ft"},
      {"A,09,2026-02-02,other,300,,,", "a stretch needs both from_ft and to_ft"},
      {"A,09,2026-02-02,traffic,,,,", "traffic needs its landings_per_day"},
      {"A,09,2026-02-02,traffic,,,4.5,", "landings_per_day \"4.5\" is not a whole number"},
      {"A,09,2026-02-02,traffic,,,-1,", "landings_per_day \"-1\" is not a whole number"},
      {"A,09,2026-02-02,other,,,,bell\x07", "a control byte in"},
      {"A,09,2026-02-02,other,,,,\"two\nlines\"", "a control byte in"},
      {"A,,2026-02-02,other,,,,", "the runway is empty"},
      {"A,09,2026-02-02,other,,,", "7 fields where the log has 8"},
      {"A,09,2026-02-02,other,,,,,", "9 fields where the log has 8"},
  };
  for (const Case& c : cases) {
    const RunwayLog log = readRunwayLog(header + "A,09,2026-01-01,other,,,,\r\n" + c.line +
                                        "\r\nA,09,2026-03-01,other,,,,\r\n");
    ASSERT_EQ(log.problems.size(), 1u) << c.line;
    // The quoted note with a line break spans two lines and is reported at the one where it
    // starts.
    EXPECT_EQ(log.problems[0].line, 3) << c.line;
    EXPECT_TRUE(log.problems[0].problem.starts_with(c.problem))
        << c.line << ": " << log.problems[0].problem;
    EXPECT_EQ(log.entries.size(), 2u) << c.line;  // the lines around it are read
  }
}

TEST(RunwayLog, AFileThatIsNoLogHasOneProblemAndNoEntries) {
  for (const std::string& bytes :
       {std::string(""), std::string("airport,runway,date,work\r\nA,09,2026-01-01,other\r\n"),
        std::string("Airport,runway,date,work,from_ft,to_ft,landings_per_day,note\r\n"),
        std::string("airport,device_number,speed\r\nA,2,FORTY\r\n")}) {
    const RunwayLog log = readRunwayLog(bytes);
    ASSERT_EQ(log.problems.size(), 1u) << bytes;
    EXPECT_EQ(log.problems[0].line, 1);
    EXPECT_TRUE(log.entries.empty());
  }
  // An unclosed quote: what came before it is kept, the rest is not read.
  const RunwayLog log =
      readRunwayLog(header + "A,09,2026-01-01,other,,,,\r\nA,09,2026-01-02,other,,,,\"open\r\n");
  EXPECT_EQ(log.entries.size(), 1u);
  ASSERT_EQ(log.problems.size(), 1u);
  EXPECT_EQ(log.problems[0].line, 3);
}

TEST(RunwayLog, RunwaysAreKeyedWithoutCaseAndBlanks) {
  // Only the outer blanks go, tabs included; the space inside a name stays, as the next case
  // shows.
  EXPECT_EQ(runwayKeyText(" 09l "), "09L");
  EXPECT_EQ(runwayKeyText("Lakeside Regional\t"), "LAKESIDE REGIONAL");
  EXPECT_EQ(runwayKeyText(""), "");
}

}  // namespace
}  // namespace musurvey

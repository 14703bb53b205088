#include "drawing/report_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace musurvey {
namespace {

using Lines = std::vector<std::string>;

TEST(ReportPageLines, LinesEndAtCrLfAndTheRowsReturnIsNotShown) {
  EXPECT_EQ(reportPageLines("     12-24-2026\r\n\r\n   RUNWAY 09L\r\n"),
            (Lines{"     12-24-2026", "", "   RUNWAY 09L"}));
  // Each table row is followed by a lone carriage return, which the next line starts with.
  EXPECT_EQ(reportPageLines("       500 -  1000    60     \r\n\r          !! - Below\r\n"),
            (Lines{"       500 -  1000    60     ", "          !! - Below"}));
  EXPECT_EQ(reportPageLines("\r\n\r\n"), (Lines{"", ""}));
  EXPECT_EQ(reportPageLines(""), Lines{});
  EXPECT_EQ(reportPageLines("no line end"), (Lines{"no line end"}));
}

TEST(ReportPageLines, CodePage437BytesAreTheirGlyphsAndNoBlankIsTrimmed) {
  EXPECT_EQ(reportPageLines("  A\x90ROPORT \x01 \xAB\r\n"), (Lines{"  AÉROPORT ☺ ½"}));
  // A carriage return inside a line is a character (♪), not a line end.
  EXPECT_EQ(reportPageLines("     NOTE\r1\r\n"), (Lines{"     NOTE♪1"}));
}

}  // namespace
}  // namespace musurvey

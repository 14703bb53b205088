/*
 * Types scripted readings into the entry of a run and checks the stored readings, the counts, the
 * intervals and the screen. enterRun asks point after point until an end marker or point 48 and
 * then goes into the review, which is why the scripts close each run with "Y". enterReadings
 * repeats this for the runs from firstRun to lastRun. The runs share one set of intervals and one
 * maxPointCount, while pointCount belongs to the run entered last.
 */
#include "entry/reading_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "entry/run_layout.h"
#include "support/entry_fixture.h"
#include "support/golden.h"

namespace musurvey {
namespace {

using testing::EntryFixture;
using testing::isScreen;
using testing::readingLines;
using testing::screenNow;
using testing::shows;

TEST(EnterRun, FortyEightReadingsFillAllThreeBlocks) {
  EntryFixture f(readingLines(48) + "Y\n");
  enterRun(f.session);
  // Points 1, 17 and 33 share row 6; points 16, 32 and 48 row 21. The entry ended after point
  // 48 by itself: no marker, and the review came next.
  EXPECT_TRUE(isScreen("readings_48", f.dumps().back()));
  // Column 20 holds the reading the operator typed, column 17 the last digit of the interval's end
  // distance, so the two colours tell typed from printed text.
  EXPECT_EQ(f.console.console.screen().cell(6, 20).foreground, color::yellow);
  EXPECT_EQ(f.console.console.screen().cell(6, 17).foreground, color::lightGrey);
  const TestDataSet& data = f.data();
  EXPECT_EQ(data.pointCount, 48);
  EXPECT_EQ(data.maxPointCount, 48);
  // The interval after the last point is computed too, although there is no point 49 to enter: 500
  // + 48 * 500 = 24500. The interval arrays therefore need a slot beyond 48.
  EXPECT_EQ(data.intervalStart[49], 24500);
  EXPECT_EQ(data.intervalEnd[49], 25000);
  // readingLines counts up from 50 unless told otherwise, so point 48 holds 50 + 47 = 97.
  EXPECT_EQ(data.reading[1][48], 97);
}

TEST(EnterRun, EachPointIsAskedAtItsField) {
  EntryFixture f(readingLines(48) + "Y\n");
  enterRun(f.session);
  const auto dumps = f.dumps();
  // Each block has 16 rows starting at row 6. Point 32 is the 16th of the second block, hence row
  // 6 + 15 = 21 at column 43.
  const struct {
    int point, row, column;
  } cases[] = {{1, 6, 20}, {16, 21, 20}, {17, 6, 43}, {32, 21, 43}, {33, 6, 68}, {48, 21, 68}};
  for (const auto& c : cases) {
    EXPECT_EQ(dumps[c.point - 1].row, c.row) << c.point;
    EXPECT_EQ(dumps[c.point - 1].column, c.column) << c.point;
  }
}

TEST(EnterRun, EndMarkersStopTheRunAndShowXX) {
  const struct {
    const char* marker;
    int readingsBefore;
    int markerRow, markerColumn;
  } cases[] = {{"", 0, 6, 20},   {"X", 4, 10, 20}, {"XX", 4, 10, 20},
               {"", 20, 10, 43}, {"X", 16, 6, 43}, {"XX", 32, 6, 68}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("marker '") + c.marker + "' after " +
                 std::to_string(c.readingsBefore));
    EntryFixture f(readingLines(c.readingsBefore) + c.marker + "\nY\n");
    const int point = c.readingsBefore + 1;
    // A value placed beforehand in the slot of the end answer shows whether the marker is stored
    // as a reading; a marker stored as 0 would wipe it out.
    f.data().reading[1][point] = 77;
    enterRun(f.session);
    const PointField field = pointField(point);
    EXPECT_EQ(field.row, c.markerRow);
    EXPECT_EQ(field.column, c.markerColumn);
    // The three forms of the marker look alike on the screen: RETURN and "X" are shown as "XX" as
    // well. Row texts count from 0 and screen columns from 1, hence the - 1.
    EXPECT_EQ(f.console.console.screen().rowText(field.row).substr(field.column - 1, 3), "XX ");
    EXPECT_EQ(f.console.console.screen().cell(field.row, field.column).foreground,
              color::lightGrey);
    EXPECT_EQ(f.data().pointCount, c.readingsBefore);
    EXPECT_EQ(f.data().maxPointCount, c.readingsBefore);
    EXPECT_EQ(f.data().reading[1][point], 77);  // left as it was
  }
}

TEST(EnterRun, OtherAnswersAreOrdinaryReadings) {
  // Only an empty answer, "X" and "XX" end the run. Lower-case "x" and "XXX" are texts without a
  // number and count as the reading 0, and in the quoted "7,5" the number stops at the comma,
  // giving 7.
  EntryFixture f("0\nx\nXXX\n52 \n\"7,5\"\n-3\n\nY\n");
  enterRun(f.session);
  const TestDataSet& data = f.data();
  EXPECT_EQ(data.pointCount, 6);
  const struct {
    int point;
    float value;
  } cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 52}, {5, 7}, {6, -3}};
  for (const auto& c : cases) EXPECT_EQ(data.reading[1][c.point], c.value) << c.point;
}

TEST(EnterRun, AReadingBeyondSinglePrecisionIsAskedAgain) {
  // 1E39 does not fit single precision, so point 1 is asked again and takes 61; the refused answer
  // uses up no point.
  EntryFixture f("1E39\n61\n\nY\n");
  enterRun(f.session);
  EXPECT_EQ(f.data().pointCount, 1);
  EXPECT_EQ(f.data().reading[1][1], 61);
  EXPECT_TRUE(isScreen("reading_overflow", screenNow(f)));
}

TEST(ShowEntryHeading, LinesForEveryKindOfLabel) {
  const struct {
    const char* label;
    float interval;
    const char* screen;
  } cases[] = {
      {"       ", 500, "heading_single_run"}, {" C/L", 250, "heading_centerline_250"},
      {"15'L", 500, "heading_15_left"},       {" 5'R", 500, "heading_5_right"},
      {"00'L", 500, "heading_00_left"},
  };
  for (const auto& c : cases) {
    EntryFixture f;
    f.session.settings.averagingInterval = c.interval;
    f.data().runLabel[1] = c.label;
    showEntryHeading(f.session);
    EXPECT_TRUE(isScreen(c.screen, screenNow(f))) << c.label;
  }
}

// The heading of each run's entry screen, as the operator meets them one after the other.
std::vector<std::string> headingsOfLayout(const std::string& distances) {
  std::string answers = distances;
  // An empty line ends a run without readings and "Y" accepts it. There are answers for the
  // largest possible number of runs; a layout with fewer runs leaves the rest unread.
  for (int run = 1; run <= maxRuns; ++run) answers += "\nY\n";
  EntryFixture f(answers);
  enterRunLayout(f.session);
  f.data().firstRun = 1;
  f.data().lastRun = f.data().runCount;
  // The layout's own screens come first in the dumps and have to be skipped before the entry
  // screens are counted.
  const std::size_t layoutDumps = f.dumps().size();
  enterReadings(f.session);
  std::vector<std::string> headings;
  const auto dumps = f.dumps();
  // A run entered this way gives two dumps, one at point 1 and one at the accept question. Steps
  // of two therefore take one heading per run, from row 2 of the screen.
  for (std::size_t i = layoutDumps; i < dumps.size(); i += 2) headings.push_back(dumps[i].line(2));
  return headings;
}

TEST(EnterReadings, EveryRunOfALayoutInOrderWithItsHeading) {
  EXPECT_EQ(headingsOfLayout("10\n0\n20\n\n"),
            (std::vector<std::string>{
                "         20' LEFT OF CENTERLINE", "         10' LEFT OF CENTERLINE",
                "         C/L - ALONG CENTERLINE", "         10' RIGHT OF CENTERLINE",
                "         20' RIGHT OF CENTERLINE"}));
  EXPECT_EQ(headingsOfLayout("25\n5\n\n"), (std::vector<std::string>{
                                               "         25' LEFT OF CENTERLINE",
                                               "          5' LEFT OF CENTERLINE",
                                               "          5' RIGHT OF CENTERLINE",
                                               "         25' RIGHT OF CENTERLINE",
                                           }));
}

TEST(EnterReadings, NoRunWhenTheLastIsBelowTheFirst) {
  // The script is empty and no dump may appear, so the test also shows that no question is asked.
  EntryFixture f("");
  f.data().runCount = 0;
  f.data().firstRun = 1;
  f.data().lastRun = 0;
  enterReadings(f.session);
  EXPECT_TRUE(f.dumps().empty());
  EXPECT_EQ(f.data().maxPointCount, 0);
}

TEST(EnterReadings, EveryRunComputesTheSameIntervalsFromTheStart) {
  // Run 1 gets 50, 51 and 52, run 2 gets 60 and 61. The shorter second run sets pointCount to 2
  // but leaves maxPointCount at 3.
  EntryFixture f(readingLines(3) + "\nY\n" + readingLines(2, 60) + "\nY\n");
  f.data().runCount = 2;
  f.data().runLabel[1] = " 5'L";
  f.data().runLabel[2] = " 5'R";
  f.data().lastRun = 2;
  f.session.settings.averagingInterval = 250;
  enterReadings(f.session);
  const TestDataSet& data = f.data();
  EXPECT_EQ(data.currentRun, 2);
  EXPECT_EQ(data.pointCount, 2);
  EXPECT_EQ(data.maxPointCount, 3);
  EXPECT_EQ(data.intervalEnd[1], 750);
  // Counted from the start at 500 feet: 500 + 2 * 250 = 1000. Point 3 exists only in run 1, so its
  // interval has to outlast the entry of run 2.
  EXPECT_EQ(data.intervalStart[3], 1000);
  EXPECT_EQ(data.intervalEnd[3], 1250);
  EXPECT_EQ(data.reading[1][3], 52);
  EXPECT_EQ(data.reading[2][2], 61);
  // The second run's screen began empty.
  EXPECT_TRUE(isScreen("second_run_250", screenNow(f)));
}

// A run entered again with fewer readings keeps its earlier readings after the new end: the
// operator corrects the start of a run without typing all of it again. Ended by RETURN or by
// "X", the point of the end answer keeps its earlier reading too.
TEST(EnterRun, AgainWithFewerReadingsKeepsTheLaterOnes) {
  const struct { const char* endAnswer; } cases[] = {{""}, {"X"}, {"XX"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("ended by '") + c.endAnswer + "'");
    EntryFixture f(readingLines(10) + "\nY\n" + readingLines(3, 70) + c.endAnswer + "\nY\n");
    // Both calls enter the same run: the first stores 50 to 59 in points 1 to 10, the second puts
    // 70 to 72 over points 1 to 3.
    enterRun(f.session);
    enterRun(f.session);
    const TestDataSet& data = f.data();
    EXPECT_EQ(data.pointCount, 3);
    EXPECT_EQ(data.maxPointCount, 10);
    EXPECT_EQ(data.reading[1][3], 72);
    for (int point = 4; point <= 10; ++point) {
      // Point 4 took the end answer of the second entry and still holds 53, its reading from the
      // first.
      EXPECT_EQ(data.reading[1][point], 49 + point) << point;
    }
    // The screen of the second entry shows only its own points.
    EXPECT_TRUE(isScreen("run_again_3_readings", screenNow(f)));
  }
}

TEST(ShowPointRow, AStartDistanceTooLongForItsPlaceStartsAtColumnOne) {
  EntryFixture f;
  // Distances stand right-aligned in their place. With its sign, digits and exponent this one is
  // longer than the place and would have to begin left of the screen's edge.
  f.data().intervalStart[1] = -1.234567e-8f;
  f.data().intervalEnd[1] = 500;
  showPointRow(f.session, 1);
  EXPECT_TRUE(isScreen("point_row_long_start", screenNow(f)));
}

}  // namespace
}  // namespace musurvey

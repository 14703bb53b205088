/*
 * Follows a run from its last reading through the review that enterRun starts by itself. "Y" at
 * the accept question ends the run, and another answer brings up the question for a point number.
 * The number of an entered point replaces that reading, one past the entered points goes on with
 * the entry at the first empty point, and 0 leads back to the accept question. Numbers that fit no
 * point lead back as well, while text that is no number is asked again on the spot.
 */
#include "entry/reading_review.h"

#include <gtest/gtest.h>

#include <string>

#include "entry/reading_entry.h"
#include "support/entry_fixture.h"
#include "support/golden.h"

namespace musurvey {
namespace {

using testing::EntryFixture;
using testing::isScreen;
using testing::readingLines;

// Compared with the whole of row 23, so the four leading blanks count.
const std::string acceptQuestion =
    "    ENTER 'Y' TO ACCEPT DATA FOR NOW, OR 'N' TO REENTER SINGLE DATA POINTS";
const std::string pointQuestion =
    "    ENTER THE NUMBER OF THE DATA POINT TO BE CHANGED - STRIKE 'RETURN'";

TEST(ReviewRun, TheQuestionsOnRow23) {
  // Five answers give five dumps: the reading, the end of the run, "y", 0 and "Y". Dumps 2 to 4
  // are thus the screens of the review.
  EntryFixture f("50\n\ny\n0\nY\n");
  enterRun(f.session);
  const auto dumps = f.dumps();
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_TRUE(isScreen("review_accept_question", dumps[2]));
  // Lower case is not "Y": the point-number question takes the row.
  EXPECT_TRUE(isScreen("review_point_question", dumps[3]));
  // 0 leads back to the accept question.
  EXPECT_TRUE(isScreen("review_accept_question", dumps[4]));
  EXPECT_EQ(f.data().pointCount, 1);
}

TEST(ReviewRun, AfterAnEmptyRunAnyNumberOpensPointOne) {
  // With no reading entered, the first empty point is 1, and the typed 7 comes down to it. 40 and
  // 41 then fill points 1 and 2 as in ordinary entry.
  EntryFixture f("\nN\n7\n40\n41\n\nY\n");
  enterRun(f.session);
  const TestDataSet& data = f.data();
  EXPECT_EQ(data.pointCount, 2);
  EXPECT_EQ(data.reading[1][1], 40);
  EXPECT_EQ(data.reading[1][2], 41);
  const auto dumps = f.dumps();
  EXPECT_EQ(dumps[3].row, 6);  // the field of point 1
  EXPECT_EQ(dumps[3].column, 20);
  EXPECT_EQ(dumps[4].row, 7);  // the entry goes on at point 2
  EXPECT_TRUE(isScreen("review_two_points_added", dumps.back()));
}

TEST(ReviewRun, ChoosingTheEndedPointContinuesTheEntry) {
  const struct {
    const char* typed;
    float reading;
  } cases[] = {{"60", 60}, {"", 0}, {"XX", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // At the point chosen by number an empty answer or "XX" does not end the run but counts as the
    // reading 0. The entry then goes on, 62 becomes point 22, and the empty line after it is the
    // end.
    EntryFixture f(readingLines(20) + "XX\nN\n21\n" + c.typed + "\n62\n\nY\n");
    enterRun(f.session);
    const TestDataSet& data = f.data();
    EXPECT_EQ(data.reading[1][21], c.reading);
    EXPECT_EQ(data.reading[1][22], 62);
    EXPECT_EQ(data.pointCount, 22);
    EXPECT_EQ(data.maxPointCount, 22);
    // Point 23 has its interval ready although nothing was entered there: 500 + 22 * 500 = 11500.
    EXPECT_EQ(data.intervalStart[23], 11500);
  }
}

TEST(ReviewRun, CorrectingAPointChangesOnlyThatReading) {
  EntryFixture f(readingLines(30) + "\nN\n5\n99\nY\n");
  enterRun(f.session);
  const auto dumps = f.dumps();
  // 30 readings and the end answer take dumps 0 to 30, so the next one is the accept question.
  const testing::ScreenDump& before = dumps[31];  // the first accept question
  const testing::ScreenDump& after = dumps.back();
  EXPECT_EQ(after.line(23), acceptQuestion);
  for (int row = 1; row <= 24; ++row) {
    // Point 5 stands in row 6 + 4 = 10, the one row that may differ. It shares the row with point
    // 21, whose 70 must stay.
    if (row == 10) continue;
    EXPECT_EQ(after.line(row), before.line(row)) << row;
  }
  EXPECT_EQ(after.line(10), "  5  2500 -  3000  99   21 10500 - 11000  70");
  const TestDataSet& data = f.data();
  EXPECT_EQ(data.reading[1][5], 99);
  EXPECT_EQ(data.reading[1][4], 53);
  EXPECT_EQ(data.reading[1][6], 55);
  EXPECT_EQ(data.pointCount, 30);
  EXPECT_EQ(data.maxPointCount, 30);
}

// The field of a point chosen for correction is blanked before the new reading is typed, up to
// the next block's texts: correcting 55 to 6 shows 6, not 65.
TEST(ReviewRun, ACorrectedFieldShowsOnlyTheNewReading) {
  // The longest earlier readings fill their place: 9999 covers columns 20 to 23, just before point
  // 21's number at 25, and the twelve digits at point 40 run from column 68 to 79. Blanking too
  // little leaves old digits behind, blanking too much takes away the next block's text.
  const struct {
    int point;
    const char* earlier;
    int row;
    const char* rowAfter;
  } cases[] = {
      {5, "55", 10, "  5  2500 -  3000  6    21 10500 - 11000  70     37 18500 - 19000  86"},
      {5, "9999", 10, "  5  2500 -  3000  6    21 10500 - 11000  70     37 18500 - 19000  86"},
      {21, "55", 10, "  5  2500 -  3000  54   21 10500 - 11000  6      37 18500 - 19000  86"},
      {21, "123456", 10, "  5  2500 -  3000  54   21 10500 - 11000  6      37 18500 - 19000  86"},
      {40, "123456789012", 13,
       "  8  4000 -  4500  57   24 12000 - 12500  73     40 20000 - 20500  6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.point) + " was " + c.earlier);
    // The earlier reading is slipped in between two stretches that otherwise count up from 50.
    // Together they make 48 readings, so the run ends by itself and the script has no end marker
    // before "N".
    std::string lines = readingLines(c.point - 1) + c.earlier + "\n" +
                        readingLines(48 - c.point, 50 + c.point) + "N\n" + std::to_string(c.point) +
                        "\n6\nY\n";
    EntryFixture f(lines);
    enterRun(f.session);
    const auto dumps = f.dumps();
    const testing::ScreenDump& asked = dumps[dumps.size() - 2];  // the new reading awaited
    const PointField field = pointField(c.point);
    EXPECT_EQ(asked.row, field.row);
    EXPECT_EQ(asked.column, field.column);
    // The search starts at the field, since the same digits could also occur in the distances to
    // its left.
    EXPECT_EQ(asked.line(c.row).find(c.earlier, field.column - 1), std::string::npos)
        << asked.line(c.row);
    EXPECT_EQ(dumps.back().line(c.row), c.rowAfter);
    EXPECT_EQ(f.data().reading[1][c.point], 6);
  }
}

TEST(ReviewRun, ANumberPastTheFirstEmptyPointAddsThere) {
  // Three readings make point 4 the first empty one. The typed 40 opens point 4, and point 40
  // itself stays untouched.
  EntryFixture f(readingLines(3) + "\nN\n40\n70\n\nY\n");
  enterRun(f.session);
  EXPECT_EQ(f.data().reading[1][4], 70);
  EXPECT_EQ(f.data().pointCount, 4);
  EXPECT_EQ(f.data().reading[1][40], 0);
}

TEST(ReviewRun, NumbersWithoutAPointAreRefusedAndTheAcceptQuestionReturns) {
  // Fractions are refused rather than cut off; otherwise -0.5 would act like 0 and 2.5 like 2.
  // Above 48 the number is refused here because a full run has no empty point to open.
  const struct {
    int readings;
    const char* number;
  } cases[] = {{3, "-2"}, {3, "2.5"}, {3, "-0.5"}, {48, "49"}, {48, "60"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EntryFixture f(readingLines(c.readings) + (c.readings < 48 ? "\n" : "") + "N\n" + c.number +
                   "\nY\n");
    enterRun(f.session);
    const auto dumps = f.dumps();
    EXPECT_EQ(dumps.back().line(23), acceptQuestion);
    EXPECT_EQ(dumps.back().row, 23);
    EXPECT_EQ(f.data().pointCount, c.readings);
    EXPECT_EQ(f.data().maxPointCount, c.readings);
    // The first point after the readings may have its interval, but the one after that must not: a
    // refused number has not carried the entry on.
    EXPECT_EQ(f.data().intervalEnd[c.readings + 2], 0);
  }
}

TEST(ReviewRun, InvalidNumberRedoesAndTheHeadingIsWrittenAgain) {
  // "A" is answered by a redo request, so the next line, 1, is again taken as a point number. It
  // is awaited in dump 5, after two readings, the end, "N" and "A".
  EntryFixture f(readingLines(2) + "\nN\nA\n1\n77\nY\n");
  enterRun(f.session);
  EXPECT_EQ(f.data().reading[1][1], 77);
  EXPECT_EQ(f.data().pointCount, 2);
  // The redo lines scrolled the screen by one row; the heading is written again at its place
  // over what scrolled there.
  EXPECT_TRUE(isScreen("review_redo", f.dumps()[5]));
  EXPECT_TRUE(
      isScreen("review_heading_over_scrolled", testing::screenNow(f.session.console.screen())));
}

}  // namespace
}  // namespace musurvey

/*
 * Covers the way from the finished entry to the evaluation. askReentry repeats its question until
 * "N"; after "Y" a multiple-pass test also asks for a location, which locationLabel turns into a
 * run label to look up. The run found becomes both firstRun and lastRun, so that it alone is
 * entered again. evaluateDataSet then goes through the runs, showing each one's heading before
 * evaluating it.
 */
#include "entry/reentry_screens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/entry_fixture.h"
#include "support/golden.h"

namespace musurvey {
namespace {

using testing::EntryFixture;
using testing::isScreen;
using testing::readingLines;
using testing::screenNow;

// A multiple-pass session with the runs 20'L, 10'L, C/L, 10'R and 20'R.
void useFiveRuns(EntryFixture& f) {
  TestDataSet& data = f.data();
  data.testType = TestType::multiple;
  data.runCount = 5;
  const char* labels[] = {"20'L", "10'L", " C/L", "10'R", "20'R"};
  for (int k = 1; k <= 5; ++k) data.runLabel[k] = labels[k - 1];
}

// An apostrophe goes in before the last character, and a two-character location gets a blank in
// front: "5R" becomes " 5'R". "C/L" is taken whole, in capitals only. What the location means is
// not checked; a label such as "'L" simply matches no run.
TEST(LocationLabel, FormsTheLabelOfARun) {
  const struct {
    const char* location;
    std::optional<std::string> label;
  } cases[] = {
      {"C/L", " C/L"},   {"15L", "15'L"},   {"5R", " 5'R"},     {"00L", "00'L"},
      {".5L", ".5'L"},   {"15'L", "15''L"}, {"10r", "10'r"},    {"L", "'L"},
      {"100L", "100'L"}, {"c/l", "c/'l"},   {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(locationLabel(c.location), c.label) << c.location;
}

TEST(AskReentry, OnlyCapitalYAndNActOnACleanScreen) {
  // Four answers give four dumps, and each has to show the same screen, without "LEFT OVER" and
  // without the answer before it.
  EntryFixture f("y\nYES\n\nN\n");
  f.session.console.moveCursor(5, 5);
  f.session.console.writeText("LEFT OVER");
  askReentry(f.session);
  // Cleared, and drawn again without the answer after each other one.
  for (const auto& dump : f.dumps()) EXPECT_TRUE(isScreen("reentry_question", dump));
  EXPECT_EQ(f.dumps().size(), 4u);
}

TEST(AskReentry, ASinglePassTestIsEnteredAgainWithoutALocation) {
  EntryFixture f("Y\n" + readingLines(2, 80) + "\nY\nN\n");
  f.data().reading[1][1] = 50;
  f.data().reading[1][3] = 52;
  f.data().maxPointCount = f.data().pointCount = 3;
  // Run 0 is no run, so the 1 expected below must have been set by askReentry.
  f.data().firstRun = f.data().lastRun = 0;
  askReentry(f.session);
  const TestDataSet& data = f.data();
  EXPECT_EQ(data.runCount, 1);
  EXPECT_EQ(data.firstRun, 1);
  EXPECT_EQ(data.lastRun, 1);
  EXPECT_EQ(data.reading[1][1], 80);
  EXPECT_EQ(data.reading[1][3], 52);  // after the new end: kept
  EXPECT_EQ(data.pointCount, 2);
  EXPECT_EQ(data.maxPointCount, 3);
  const auto dumps = f.dumps();
  // The entry screen follows the "Y" directly; a single-pass test has one run and nothing to
  // choose.
  EXPECT_TRUE(isScreen("reentry_single_run_entry", dumps[1]));
  EXPECT_TRUE(isScreen("reentry_question", dumps.back()));
}

TEST(AskReentry, TheLocationNamesTheRunToEnterAgain) {
  // "10R" becomes "10'R", which is the label of run 4. The heading of the entry screen then
  // confirms that this run, and not just its number, was opened.
  const struct {
    const char* location;
    int run;
    const char* heading;
  } cases[] = {
      {"10R", 4, "         10' RIGHT OF CENTERLINE"},
      {"C/L", 3, "         C/L - ALONG CENTERLINE"},
      {"20L", 1, "         20' LEFT OF CENTERLINE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    EntryFixture f(std::string("Y\n") + c.location + "\n66\n\nY\nN\n");
    useFiveRuns(f);
    askReentry(f.session);
    EXPECT_EQ(f.data().firstRun, c.run);
    EXPECT_EQ(f.data().lastRun, c.run);
    EXPECT_EQ(f.data().reading[c.run][1], 66);
    const auto dumps = f.dumps();
    EXPECT_TRUE(isScreen("reentry_location", dumps[1]));
    EXPECT_EQ(dumps[2].line(2), c.heading);
  }
}

TEST(AskReentry, ALocationThatNamesNoRunIsAnInvalidEntry) {
  // "10r" keeps its small letter, "10'R" gets a second apostrophe, and there is no run for 30L.
  // The empty answer is refused too, because this test has runs to choose from. The correct "10R"
  // is awaited in dump 5.
  EntryFixture f("Y\n10r\n10'R\n30L\n\n10R\n\nY\nN\n");
  useFiveRuns(f);
  askReentry(f.session);
  EXPECT_EQ(f.data().firstRun, 4);
  const auto dumps = f.dumps();
  for (int i = 2; i <= 5; ++i) EXPECT_TRUE(isScreen("reentry_location_invalid", dumps[i])) << i;
}

TEST(AskReentry, RunsThatShareALabelGiveTheFirstOfThem) {
  // The labels are searched from run 1 upwards, so "5R" finds run 3 and does not reach run 4,
  // which has the same label.
  EntryFixture f("Y\n5R\n\nY\nN\n");
  TestDataSet& data = f.data();
  data.testType = TestType::multiple;
  data.runCount = 4;
  data.runLabel[1] = data.runLabel[2] = " 5'L";
  data.runLabel[3] = data.runLabel[4] = " 5'R";
  askReentry(f.session);
  EXPECT_EQ(data.firstRun, 3);
}

TEST(AskReentry, WithoutRunsAnEmptyLocationLeadsBack) {
  // With no runs no location can match, so the empty answer has to be the way back to the
  // question. "15L" is still refused as invalid.
  EntryFixture f("Y\n15L\n\nN\n");
  f.data().testType = TestType::multiple;
  f.data().runCount = 0;
  askReentry(f.session);
  const auto dumps = f.dumps();
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_TRUE(isScreen("reentry_location_invalid", dumps[2]));
  EXPECT_TRUE(isScreen("reentry_question", dumps[3]));
  EXPECT_EQ(f.data().maxPointCount, 0);
}

TEST(ShowEvaluationHeading, NamesTheRun) {
  // The centerline's heading is spelt as the operators have always seen it.
  const struct {
    const char* label;
    const char* screen;
  } cases[] = {
      {"       ", "evaluating_single_run"}, {" C/L", "evaluating_centerline"},
      {"20'L", "evaluating_20_left"},       {"10'R", "evaluating_10_right"},
      {" 5'R", "evaluating_5_right"},       {"00'L", "evaluating_00_left"},
  };
  for (const auto& c : cases) {
    EntryFixture f;
    f.session.console.writeText("LEFT OVER");
    showEvaluationHeading(f.session, c.label);
    EXPECT_TRUE(isScreen(c.screen, screenNow(f))) << c.label;
  }
}

TEST(EvaluateDataSet, EveryRunIsEvaluatedBehindItsHeading) {
  EntryFixture f;
  useFiveRuns(f);
  f.data().maxPointCount = 1;
  evaluateDataSet(f.session);
  // Evaluating a run puts 1000 into slot 0 of its readings, which serves here as the trace that it
  // was evaluated. Row 6 lies past the five runs and must not have it.
  for (int run = 1; run <= 5; ++run) EXPECT_EQ(f.data().reading[run][0], 1000) << run;
  EXPECT_EQ(f.data().reading[6][0], 0);
  EXPECT_EQ(f.data().currentRun, 5);
  // The last run's heading stays for the destination screen.
  EXPECT_TRUE(isScreen("evaluating_20_right", screenNow(f)));
}

TEST(EvaluateDataSet, NoRunsNoHeading) {
  EntryFixture f;
  f.data().runCount = 0;
  // The text is still there afterwards, which shows that without runs the screen is not even
  // cleared.
  f.session.console.writeText("LEFT OVER");
  evaluateDataSet(f.session);
  EXPECT_EQ(f.row(1), "LEFT OVER");
  EXPECT_EQ(f.data().reading[1][0], 0);
}

}  // namespace
}  // namespace musurvey

#include "evaluation/evaluation_summary.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/evaluated_surveys.h"

namespace musurvey {
namespace {

using testing::evaluatedSurvey;

const FlagFindings& found(const EvaluationSummary& summary, Flag flag) {
  for (const FlagFindings& findings : summary.classes) {
    if (findings.flag == flag) return findings;
  }
  throw std::logic_error("no class of that flag");
}

// Run 10'L holds the "!!" of 60, 50, 40, 50, 60; the centerline's 60, 44, 60 gives "*" to
// intervals 1 to 3, two of which are "!!" on 10'L.
TEST(EvaluationSummary, AnIntervalFlaggedInSeveralRunsCountsOnceUnderItsMostUrgentFlag) {
  const TestDataSet data = evaluatedSurvey(
      "09L", 500, 0, {{"10'L", {60, 50, 40, 50, 60}}, {" C/L", {60, 44, 60, 60, 60}}});
  ASSERT_EQ(data.flag[2][3], Flag::marginal);  // the fixture is what it says

  const EvaluationSummary summary = summarizeEvaluation(data, 500);
  EXPECT_TRUE(summary.anyFlagged());
  EXPECT_EQ(summary.runs, 2);
  EXPECT_EQ(summary.points, 5);
  EXPECT_EQ(summary.fromFt, 0);
  EXPECT_EQ(summary.toFt, 2500);
  EXPECT_EQ(summary.classes[0].flag, Flag::immediate);
  EXPECT_EQ(summary.classes[2].flag, Flag::marginal);

  EXPECT_EQ(found(summary, Flag::immediate).lengthFt, 1500);
  EXPECT_EQ(found(summary, Flag::immediate).stretches,
            (std::vector<FlaggedStretch>{{1, 2, 4, 500, 2000}}));
  EXPECT_EQ(found(summary, Flag::corrective).lengthFt, 0);
  EXPECT_TRUE(found(summary, Flag::corrective).stretches.empty());
  // Only interval 1 is marginal at its most urgent; the stretch of the centerline is whole.
  EXPECT_EQ(found(summary, Flag::marginal).lengthFt, 500);
  EXPECT_EQ(found(summary, Flag::marginal).stretches,
            (std::vector<FlaggedStretch>{{2, 1, 3, 0, 1500}}));

  EXPECT_EQ(summary.lowestAverage, (SegmentAverage{1, 3, 3, 1000, 1500, 40}));
}

// A change of flag ends a stretch, and so does an interval without a flag.
TEST(EvaluationSummary, StretchesEndWhereTheFlagChanges) {
  // 60, 60, 50, 50, 40, 40, 50, 50, 60, 60 with 250-foot intervals: none, "**", six "!!", "**",
  // none.
  const TestDataSet data =
      evaluatedSurvey("27", 250, 1000, {{"       ", {60, 60, 50, 50, 40, 40, 50, 50, 60, 60}}});
  const EvaluationSummary summary = summarizeEvaluation(data, 250);
  EXPECT_EQ(found(summary, Flag::immediate).stretches,
            (std::vector<FlaggedStretch>{{1, 3, 8, 1500, 3000}}));
  EXPECT_EQ(found(summary, Flag::corrective).stretches,
            (std::vector<FlaggedStretch>{{1, 2, 2, 1250, 1500}, {1, 9, 9, 3000, 3250}}));
  EXPECT_EQ(found(summary, Flag::corrective).lengthFt, 500);
  EXPECT_EQ(found(summary, Flag::immediate).lengthFt, 1500);
}

// The working averages that pair a reading with the lead-in reading or with one not obtained
// are no 500-foot average of the runway.
TEST(EvaluationSummary, TheLowestAverageIsOfASegmentWhoseReadingsWereAllObtained) {
  const TestDataSet data = evaluatedSurvey("27", 250, 0, {{"       ", {60, 0, 30, 60, 100, 60}}});
  ASSERT_LT(data.average[1][3], 45);  // (0 + 30) / 2, a working value
  const EvaluationSummary summary = summarizeEvaluation(data, 250);
  EXPECT_EQ(summary.lowestAverage, (SegmentAverage{1, 3, 4, 500, 1000, 45}));

  const TestDataSet none = evaluatedSurvey("27", 250, 0, {{"       ", {60, 0, 60}}});
  EXPECT_FALSE(summarizeEvaluation(none, 250).lowestAverage);
}

TEST(EvaluationSummary, ReadingsBelow0OrAbove99AreListedRunByRun) {
  const TestDataSet data = evaluatedSurvey(
      "27", 500, 0, {{"10'L", {-5, 99, 99.5f, 0, 50}}, {"10'R", {60, -12, 100, -0.5f, 60}}});
  const EvaluationSummary summary = summarizeEvaluation(data, 500);
  EXPECT_EQ(summary.outsideReadings, (std::vector<OutsideReading>{{1, 1, 0, 500, -5},
                                                                  {1, 3, 1000, 1500, 99.5f},
                                                                  {2, 2, 500, 1000, -12},
                                                                  {2, 3, 1000, 1500, 100},
                                                                  {2, 4, 1500, 2000, -0.5f}}));
}

TEST(EvaluationSummary, ASurveyWithoutFlagsHasNoStretchAndItsFirstLowestSegment) {
  const TestDataSet data =
      evaluatedSurvey("09", 500, 500, {{"10'L", {60, 61, 60}}, {"10'R", {60, 70, 60}}});
  const EvaluationSummary summary = summarizeEvaluation(data, 500);
  EXPECT_FALSE(summary.anyFlagged());
  for (const FlagFindings& findings : summary.classes) EXPECT_EQ(findings.lengthFt, 0);
  EXPECT_EQ(summary.lowestAverage, (SegmentAverage{1, 1, 1, 500, 1000, 60}));
  EXPECT_TRUE(summary.outsideReadings.empty());

  TestDataSet empty;
  const EvaluationSummary nothing = summarizeEvaluation(empty, 500);
  EXPECT_EQ(nothing.points, 0);
  EXPECT_FALSE(nothing.anyFlagged());
  EXPECT_FALSE(nothing.lowestAverage);
}

}  // namespace
}  // namespace musurvey

// The summary of one survey: thirds by the middles of the intervals, averages without the
// readings not obtained, the lowest average, the flagged lengths and the friction map.
#include "history/survey_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace musurvey {
namespace {

SurveyIdentity levels52and42() {
  SurveyIdentity identity;
  identity.airport = "TEST FIELD";
  identity.runway = "09L";
  identity.speed = TestSpeed::forty;
  identity.maintenancePlanningLevel = 52;
  identity.minimumLevel = 42;
  identity.date = {5, 1, 2026};
  return identity;
}

struct Point {
  double fromFt, toFt;
};

// Rows run by run over the same points; averages equal to the readings, no flags.
std::vector<SurveyRow> rowsOf(const std::vector<Point>& points,
                              const std::vector<std::vector<double>>& readings) {
  std::vector<SurveyRow> rows;
  for (std::size_t r = 0; r < readings.size(); ++r) {
    for (std::size_t p = 0; p < points.size(); ++p) {
      rows.push_back(SurveyRow{static_cast<int>(r + 1), static_cast<int>(p + 1), points[p].fromFt,
                               points[p].toFt, readings[r][p], readings[r][p], Flag::none});
    }
  }
  return rows;
}

TEST(SurveySummary, ARowBelongsToTheThirdOfItsMiddleAndABoundaryToTheLaterThird) {
  // 0 to 3000 ft: the boundaries lie at 1000 and 2000, the middles of the second and third
  // intervals exactly on them.
  const std::vector<Point> points = {{0, 500}, {500, 1500}, {1500, 2500}, {2500, 3000}};
  const std::vector<SurveyRow> rows = rowsOf(points, {{40, 50, 60, 70}});
  const SurveySummary summary = summarize(levels52and42(), rows);
  EXPECT_EQ(summary.fromFt, 0);
  EXPECT_EQ(summary.toFt, 3000);
  EXPECT_EQ(summary.runs, 1);
  EXPECT_EQ(summary.thirdAverage[0], 40);
  EXPECT_EQ(summary.thirdAverage[1], 50);
  EXPECT_EQ(summary.thirdAverage[2], 65);
  EXPECT_EQ(margin(summary, Third::first), -12);
  EXPECT_EQ(margin(summary, Third::last), 13);
}

TEST(SurveySummary, ThirdsStartAtTheSmallestFromFt) {
  // 1000 to 2500 ft in 500-foot intervals: one interval per third.
  const std::vector<SurveyRow> rows =
      rowsOf({{1000, 1500}, {1500, 2000}, {2000, 2500}}, {{41, 0, 45}, {43, 0, 0}});
  const SurveySummary summary = summarize(levels52and42(), rows);
  EXPECT_EQ(summary.runs, 2);
  EXPECT_EQ(summary.thirdAverage[0], 42);  // both runs' readings
  EXPECT_FALSE(summary.thirdAverage[1]);   // every reading there is 0: no average, no margin
  EXPECT_FALSE(margin(summary, Third::middle));
  EXPECT_EQ(summary.thirdAverage[2], 45);  // the 0 of run 2 left out
}

TEST(SurveySummary, TheLowestAverageIsTheFirstInFileOrderAmongRowsWithAReading) {
  std::vector<SurveyRow> rows =
      rowsOf({{0, 500}, {500, 1000}, {1000, 1500}}, {{60, 60, 44}, {44, 0, 60}});
  rows[4].average = 30;     // run 2 point 2: lower, but its reading is 0
  rows[0].average.reset();  // run 1 point 1: no average
  const SurveySummary summary = summarize(levels52and42(), rows);
  EXPECT_EQ(summary.lowestAverage, 44);
  EXPECT_EQ(summary.lowestAverageFromFt, 1000);  // run 1 point 3 stands before run 2 point 1

  const SurveySummary none = summarize(levels52and42(), rowsOf({{0, 500}}, {{0}}));
  EXPECT_FALSE(none.lowestAverage);
  EXPECT_FALSE(none.thirdAverage[0]);
}

TEST(SurveySummary, EachPointCountsOnceByItsMostUrgentFlag) {
  // Four points of 250 ft and one of 500; the flags of three runs.
  const std::vector<Point> points = {{0, 250}, {250, 500}, {500, 750}, {750, 1000}, {1000, 1500}};
  std::vector<SurveyRow> rows =
      rowsOf(points, {{60, 50, 40, 60, 45}, {60, 50, 40, 60, 60}, {0, 47, 48, 60, 60}});
  const auto flag = [&](int run, int point, Flag value) {
    rows[static_cast<std::size_t>((run - 1) * 5 + point - 1)].flag = value;
  };
  flag(1, 2, Flag::marginal);
  flag(2, 2, Flag::corrective);
  flag(1, 3, Flag::corrective);
  flag(2, 3, Flag::immediate);
  flag(3, 3, Flag::marginal);
  flag(1, 5, Flag::marginal);
  const SurveySummary summary = summarize(levels52and42(), rows);
  EXPECT_EQ(summary.immediateFt, 250);
  EXPECT_EQ(summary.correctiveFt, 250);
  EXPECT_EQ(summary.marginalFt, 500);

  ASSERT_EQ(summary.map.size(), 5u);
  const MapCell expected[] = {MapCell::abovePlanningLevel, MapCell::corrective, MapCell::immediate,
                              MapCell::abovePlanningLevel, MapCell::marginal};
  for (std::size_t p = 0; p < 5; ++p) {
    EXPECT_EQ(summary.map[p].cell, expected[p]) << "point " << p + 1;
    EXPECT_EQ(summary.map[p].fromFt, points[p].fromFt);
    EXPECT_EQ(summary.map[p].toFt, points[p].toFt);
  }
}

TEST(SurveySummary, AnUnflaggedPointIsAboveThePlanningLevelOnlyWhenItsLowestReadingIs) {
  struct Case {
    std::vector<double> readings;  // of the runs at the one point
    MapCell cell;
  };
  const Case cases[] = {
      {{52, 60}, MapCell::abovePlanningLevel},  // at the level counts as above
      {{51.9, 60}, MapCell::betweenLevels},
      {{0, 55}, MapCell::abovePlanningLevel},  // a reading not obtained does not count
      {{0, 0}, MapCell::notObtained},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<double>> runs;
    for (double reading : c.readings) runs.push_back({reading});
    const SurveySummary summary = summarize(levels52and42(), rowsOf({{0, 500}}, runs));
    ASSERT_EQ(summary.map.size(), 1u);
    EXPECT_EQ(summary.map[0].cell, c.cell) << ::testing::PrintToString(c.readings);
  }
}

TEST(SurveySummary, OfADataSetInMemoryUsesTheValuesItsSurveyFileHolds) {
  SessionSettings settings;
  settings.airportName = "TEST FIELD";
  settings.deviceNumber = 2;
  settings.averagingInterval = 500;
  TestDataSet data{};
  data.runway = "27R";
  data.speed = TestSpeed::forty;
  data.testType = TestType::single;
  data.maintenancePlanningLevel = 52;
  data.minimumLevel = 42;
  data.runCount = 1;
  data.maxPointCount = 3;
  const float readings[] = {41.1f, 41.2f, 60};
  for (int p = 1; p <= 3; ++p) {
    data.intervalStart[p] = 500.0f * static_cast<float>(p - 1);
    data.intervalEnd[p] = 500.0f * static_cast<float>(p);
    data.reading[1][p] = readings[p - 1];
    data.average[1][p] = readings[p - 1];
  }
  data.flag[1][1] = Flag::corrective;
  const SurveySummary summary = summarizeDataSet(settings, data, {6, 2, 2026});
  EXPECT_EQ(summary.thirdAverage[0], 41.1);  // not 41.099998, the float's exact value
  EXPECT_EQ(summary.lowestAverage, 41.1);
  EXPECT_EQ(summary.correctiveFt, 500);
  EXPECT_EQ(summary.survey.runway, "27R");
  EXPECT_EQ(summary.survey.deviceNumber, 2);
  EXPECT_EQ(summary.survey.intervalFt, 500);
  EXPECT_EQ(summary.survey.date.year, 2026);
}

}  // namespace
}  // namespace musurvey

// The trend of a runway per third, and the grouping of surveys into runways with their
// duplicates.
#include "history/runway_trend.h"

#include <gtest/gtest.h>

#include <vector>

#include "history/history_text.h"

namespace musurvey {
namespace {

constexpr long firstDay = 20454;  // 2026-01-01

// A survey of runway 09L whose first third has the given margin above the planning level 52
// (minimum level 42), `day` days after 2026-01-01.
SurveySummary surveyOn(long day, std::optional<double> firstMargin,
                       TestSpeed speed = TestSpeed::forty, std::string path = "") {
  SurveySummary summary;
  summary.survey.airport = "TEST FIELD";
  summary.survey.runway = "09L";
  summary.survey.speed = speed;
  summary.survey.maintenancePlanningLevel = 52;
  summary.survey.minimumLevel = 42;
  summary.survey.date = dateOfDays(firstDay + day);
  if (firstMargin) summary.thirdAverage[0] = 52 + *firstMargin;
  summary.path = path.empty() ? "s" + std::to_string(day) + ".csv" : path;
  return summary;
}

std::string iso(const std::optional<CalendarDate>& date) {
  if (!date) return "none";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
  return text;
}

TEST(RunwayTrend, DaysCountFromTheEpochAndBack) {
  EXPECT_EQ(daysOf({1, 1, 1970}), 0);
  EXPECT_EQ(daysOf({1, 1, 2026}), firstDay);
  EXPECT_EQ(daysOf({3, 1, 2028}) - daysOf({2, 28, 2028}), 2);  // 2028 is a leap year
  EXPECT_EQ(iso(dateOfDays(daysOf({3, 14, 2027}))), "2027-03-14");
}

TEST(RunwayTrend, NeedsThreeSurveysSpanningThirtyDays) {
  struct Case {
    const char* what;
    std::vector<SurveySummary> surveys;
    int fitted;
    bool slope;
  };
  const Case cases[] = {
      {"none", {}, 0, false},
      {"two", {surveyOn(0, 5), surveyOn(100, 3)}, 2, false},
      {"three in 29 days", {surveyOn(0, 5), surveyOn(10, 4), surveyOn(29, 3)}, 3, false},
      {"three in 30 days", {surveyOn(0, 5), surveyOn(10, 4), surveyOn(30, 3)}, 3, true},
      {"three, one without a margin",
       {surveyOn(0, 5), surveyOn(50, std::nullopt), surveyOn(100, 3)},
       2,
       false},
      {"three, one at the other speed",
       {surveyOn(0, 5), surveyOn(50, 4, TestSpeed::sixty), surveyOn(100, 3)},
       2,
       false},
  };
  for (const Case& c : cases) {
    const ThirdTrend trend = runwayTrends(c.surveys)[0];
    EXPECT_EQ(trend.third, Third::first);
    EXPECT_EQ(trend.surveys, c.fitted) << c.what;
    EXPECT_EQ(trend.slopePerYear.has_value(), c.slope) << c.what;
    if (!c.slope) {
      EXPECT_FALSE(trend.planningLevelDate) << c.what;
      EXPECT_FALSE(trend.minimumLevelDate) << c.what;
    }
  }
}

TEST(RunwayTrend, AFallingLineGivesTheDatesOfBothLevels) {
  // 6, 4, 2 at days 0, 100, 200: 0.02 Mu a day lost; margin 0 at day 300, -10 at day 800.
  const std::vector<SurveySummary> surveys = {surveyOn(0, 6), surveyOn(100, 4), surveyOn(200, 2)};
  const ThirdTrend trend = runwayTrends(surveys)[0];
  ASSERT_TRUE(trend.slopePerYear);
  EXPECT_NEAR(*trend.slopePerYear, -0.02 * 365.25, 1e-9);
  EXPECT_EQ(trend.newestMargin, 2);
  EXPECT_EQ(iso(trend.firstDate), "2026-01-01");
  EXPECT_EQ(iso(trend.lastDate), iso(dateOfDays(firstDay + 200)));
  EXPECT_EQ(iso(trend.planningLevelDate), iso(dateOfDays(firstDay + 300)));
  EXPECT_EQ(iso(trend.minimumLevelDate), iso(dateOfDays(firstDay + 800)));
}

TEST(RunwayTrend, EstimatesAreGivenOnlyAheadOfTheLevelTheNewestSurveyIsAbove) {
  struct Case {
    const char* what;
    std::vector<SurveySummary> surveys;
    std::string planning, minimum;
  };
  const Case cases[] = {
      {"flat", {surveyOn(0, 3), surveyOn(100, 3), surveyOn(200, 3)}, "none", "none"},
      {"rising", {surveyOn(0, -3), surveyOn(100, 0), surveyOn(200, 3)}, "none", "none"},
      // The newest is at the planning level: only the minimum level lies ahead (day 700).
      {"newest at the planning level",
       {surveyOn(0, 4), surveyOn(100, 2), surveyOn(200, 0)},
       "none",
       iso(dateOfDays(firstDay + 700))},
      // Below the minimum level already: no estimate at all.
      {"newest below the minimum",
       {surveyOn(0, -8), surveyOn(100, -10), surveyOn(200, -12)},
       "none",
       "none"},
      // 0.001 Mu a year lost: the levels lie more than 100 years ahead.
      {"too slow", {surveyOn(0, 5.001), surveyOn(365, 5.0), surveyOn(730, 4.999)}, "none", "none"},
  };
  for (const Case& c : cases) {
    const ThirdTrend trend = runwayTrends(c.surveys)[0];
    ASSERT_TRUE(trend.slopePerYear) << c.what;
    EXPECT_EQ(iso(trend.planningLevelDate), c.planning) << c.what;
    EXPECT_EQ(iso(trend.minimumLevelDate), c.minimum) << c.what;
  }
}

TEST(RunwayTrend, EstimatesFollowTheFittedLineRoundedToTheNearestDay) {
  // Margins 1/128 above 3, 2 and 1 at days 0, 64 and 128: 1/64 Mu a day lost, margin 0 at day
  // 192.5, given as day 193. The line decides, not the newest point: the middle survey raised by
  // 0.75 moves the date by 16 days.
  const std::vector<SurveySummary> surveys = {surveyOn(0, 3.0078125), surveyOn(64, 2.0078125),
                                              surveyOn(128, 1.0078125)};
  const ThirdTrend trend = runwayTrends(surveys)[0];
  ASSERT_TRUE(trend.slopePerYear);
  EXPECT_EQ(*trend.slopePerYear, -365.25 / 64);
  EXPECT_EQ(iso(trend.planningLevelDate), iso(dateOfDays(firstDay + 193)));

  const std::vector<SurveySummary> raised = {surveyOn(0, 3.0078125), surveyOn(64, 2.7578125),
                                             surveyOn(128, 1.0078125)};
  // Mean margin 2.2578125: zero at 64 + 2.2578125 * 64 = 208.5, given as day 209.
  EXPECT_EQ(iso(runwayTrends(raised)[0].planningLevelDate), iso(dateOfDays(firstDay + 209)));
}

TEST(RunwayTrend, OnlyTheNewestSixSurveysAtTheNewestSpeedAreFitted) {
  std::vector<SurveySummary> surveys;
  surveys.push_back(surveyOn(0, 40));  // far off the line, and older than the six
  surveys.push_back(surveyOn(10, 40));
  for (int i = 0; i < 6; ++i) surveys.push_back(surveyOn(100 + 30 * i, 5));
  surveys.push_back(surveyOn(150, -30, TestSpeed::sixty));  // another speed: not fitted
  std::stable_sort(surveys.begin(), surveys.end(), [](const auto& a, const auto& b) {
    return daysOf(a.survey.date) < daysOf(b.survey.date);
  });
  surveys.push_back(surveyOn(400, 5));  // the newest sets the speed: FORTY
  const ThirdTrend trend = runwayTrends(surveys)[0];
  EXPECT_EQ(trend.surveys, 6);
  EXPECT_EQ(iso(trend.firstDate), iso(dateOfDays(firstDay + 130)));
  ASSERT_TRUE(trend.slopePerYear);
  EXPECT_NEAR(*trend.slopePerYear, 0, 1e-12);  // a level line: the old 40s are not in it
}

TEST(RunwayTrend, EstimatesAreJudgedOnTheAsOfDate) {
  // 6, 4, 2 at days 0, 100, 200: margin 0 on day 300 (2026-10-28), -10 on day 800 (2028-03-11).
  const std::vector<SurveySummary> falling = {surveyOn(0, 6), surveyOn(100, 4), surveyOn(200, 2)};
  struct Case {
    const char* what;
    std::vector<SurveySummary> surveys;
    CalendarDate asOf;
    LevelReach planning, minimum;
    std::string planningDate;
    bool past;
  };
  const Case cases[] = {
      {"both ahead", falling, dateOfDays(firstDay + 250), LevelReach::dated, LevelReach::dated,
       "2026-10-28", false},
      {"the planning level already past", falling, dateOfDays(firstDay + 301), LevelReach::dated,
       LevelReach::dated, "2026-10-28", true},
      // 5 years after 2023-03-11 is 2028-03-11: the minimum level just within them.
      {"the minimum level on the last day of 5 years",
       falling,
       {3, 11, 2023},
       LevelReach::dated,
       LevelReach::dated,
       "2026-10-28",
       false},
      {"the minimum level one day beyond 5 years",
       falling,
       {3, 10, 2023},
       LevelReach::dated,
       LevelReach::notWithinFiveYears,
       "2026-10-28",
       false},
      // 0.001 Mu a year lost: the levels lie thousands of years ahead.
      {"too slow",
       {surveyOn(0, 5.001), surveyOn(365, 5.0), surveyOn(730, 4.999)},
       dateOfDays(firstDay + 730),
       LevelReach::notWithinFiveYears,
       LevelReach::notWithinFiveYears,
       "none",
       false},
      {"the newest at the planning level",
       {surveyOn(0, 4), surveyOn(100, 2), surveyOn(200, 0)},
       dateOfDays(firstDay + 200),
       LevelReach::belowNow,
       LevelReach::dated,
       "none",
       false},
      {"below the minimum level",
       {surveyOn(0, -8), surveyOn(100, -10), surveyOn(200, -12)},
       dateOfDays(firstDay + 200),
       LevelReach::belowNow,
       LevelReach::belowNow,
       "none",
       false},
      // Below now is said even where there are too few surveys for a line.
      {"below with too few surveys",
       {surveyOn(0, -1)},
       dateOfDays(firstDay),
       LevelReach::belowNow,
       LevelReach::none,
       "none",
       false},
      {"rising",
       {surveyOn(0, -3), surveyOn(100, 0), surveyOn(200, 3)},
       dateOfDays(firstDay + 200),
       LevelReach::none,
       LevelReach::none,
       "none",
       false},
  };
  for (const Case& c : cases) {
    const ThirdTrend trend = runwayTrends(c.surveys, HistoryRules{c.asOf, 8})[0];
    EXPECT_EQ(trend.planningReach, c.planning) << c.what;
    EXPECT_EQ(trend.minimumReach, c.minimum) << c.what;
    EXPECT_EQ(iso(trend.planningLevelDate), c.planningDate) << c.what;
    EXPECT_EQ(trend.minimumLevelDate.has_value(), c.minimum == LevelReach::dated) << c.what;
    if (trend.planningLevelDate) {
      EXPECT_EQ(alreadyPast(*trend.planningLevelDate, c.asOf), c.past) << c.what;
      EXPECT_EQ(levelText(trend.planningReach, trend.planningLevelDate, c.asOf, "planning"),
                "reaches the planning level about 2026-10-28 (estimate" +
                    std::string(c.past ? ", already past)" : ")"))
          << c.what;
    }
  }
  EXPECT_EQ(levelText(LevelReach::notWithinFiveYears, std::nullopt, {1, 1, 2026}, "minimum"),
            "reaches the minimum level: not within 5 years");
  EXPECT_EQ(levelText(LevelReach::belowNow, std::nullopt, {1, 1, 2026}, "planning"),
            "below the planning level now");
}

TEST(RunwayHistories, GroupsRunwaysWithoutCaseAndBlanksAsTheNewestSurveyWritesThem) {
  SurveySummary older = surveyOn(0, 3);
  older.survey.runway = "09l";
  older.survey.airport = " test field";
  SurveySummary newer = surveyOn(100, 2);
  newer.survey.runway = "09L ";
  const std::vector<RunwayHistory> histories = runwayHistories(
      {newer, older, surveyOn(50, 2)}, [](const auto&, const auto&) { return false; });
  ASSERT_EQ(histories.size(), 1u);
  EXPECT_EQ(histories[0].airport, "TEST FIELD");
  EXPECT_EQ(histories[0].runway, "09L");
  EXPECT_EQ(histories[0].surveys.size(), 3u);
  // Each survey keeps the words of its file.
  EXPECT_EQ(histories[0].surveys[0].survey.runway, "09l");
}

TEST(RunwayHistories, GroupsByAirportAndRunwayInDateOrder) {
  std::vector<SurveySummary> summaries = {surveyOn(200, 1), surveyOn(0, 3), surveyOn(100, 2)};
  SurveySummary other = surveyOn(50, 9, TestSpeed::sixty);
  other.survey.runway = "27R";
  summaries.push_back(other);
  SurveySummary elsewhere = surveyOn(50, 9);
  elsewhere.survey.airport = "ANOTHER FIELD";
  summaries.push_back(elsewhere);
  const std::vector<RunwayHistory> histories =
      runwayHistories(summaries, [](const auto&, const auto&) { return false; });
  ASSERT_EQ(histories.size(), 3u);
  EXPECT_EQ(histories[0].airport, "ANOTHER FIELD");
  EXPECT_EQ(histories[1].runway, "09L");
  EXPECT_EQ(histories[2].runway, "27R");
  EXPECT_EQ(histories[2].speed, TestSpeed::sixty);
  ASSERT_EQ(histories[1].surveys.size(), 3u);
  EXPECT_EQ(histories[1].surveys[0].path, "s0.csv");
  EXPECT_EQ(histories[1].surveys[2].path, "s200.csv");
  EXPECT_TRUE(histories[1].trends[0].slopePerYear);
  EXPECT_EQ(histories[1].trends[1].surveys, 0);  // no middle third in these summaries
}

TEST(RunwayHistories, OfIdenticalFilesTheLaterPathByteByByteIsTheDuplicate) {
  // Same fingerprint: the check of the rows decides. "B.csv" sorts before "a.csv" byte by byte.
  SurveySummary a = surveyOn(0, 3, TestSpeed::forty, "surveys/a.csv");
  SurveySummary b = surveyOn(0, 3, TestSpeed::forty, "surveys/B.csv");
  SurveySummary c = surveyOn(0, 3, TestSpeed::forty, "surveys/c.csv");
  SurveySummary hashTwin = surveyOn(0, 3, TestSpeed::forty, "surveys/d.csv");
  a.fingerprint = b.fingerprint = c.fingerprint = hashTwin.fingerprint = 7;
  std::vector<std::pair<std::string, std::string>> asked;
  const auto sameRows = [&](const SurveySummary& one, const SurveySummary& other) {
    asked.emplace_back(one.path, other.path);
    return other.path != "surveys/d.csv";  // d only shares the hash
  };
  const std::vector<RunwayHistory> histories = runwayHistories({c, a, hashTwin, b}, sameRows);
  ASSERT_EQ(histories.size(), 1u);
  ASSERT_EQ(histories[0].surveys.size(), 2u);
  EXPECT_EQ(histories[0].surveys[0].path, "surveys/B.csv");
  EXPECT_EQ(histories[0].surveys[1].path, "surveys/d.csv");
  EXPECT_EQ(histories[0].duplicates, (std::vector<std::string>{"surveys/a.csv", "surveys/c.csv"}));

  // Different fingerprints are never compared.
  asked.clear();
  SurveySummary e = surveyOn(0, 3, TestSpeed::forty, "e.csv");
  e.fingerprint = 8;
  runwayHistories({a, e}, sameRows);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace musurvey

// Two surveys side by side: readings meet by run and distance, the profile is the lowest
// reading obtained at each distance, and only surveys of one runway and interval compare.
#include "history/survey_comparison.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace musurvey {
namespace {

SurveyIdentity runway09(CalendarDate date) {
  SurveyIdentity identity;
  identity.airport = "TEST FIELD";
  identity.runway = "09";
  identity.speed = TestSpeed::forty;
  identity.intervalFt = 500;
  identity.maintenancePlanningLevel = 52;
  identity.minimumLevel = 42;
  identity.date = date;
  return identity;
}

// Two runs over 500-foot points from `startFt`, readings per run.
std::vector<SurveyRow> rowsFrom(double startFt, const std::vector<std::vector<double>>& runs) {
  std::vector<SurveyRow> rows;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    for (std::size_t p = 0; p < runs[r].size(); ++p) {
      const double from = startFt + 500 * static_cast<double>(p);
      rows.push_back(SurveyRow{static_cast<int>(r + 1), static_cast<int>(p + 1), from, from + 500,
                               runs[r][p], runs[r][p], Flag::none});
    }
  }
  return rows;
}

TEST(SurveyComparison, ReadingsMeetByRunAndDistanceAlsoWhenTheSurveysStartApart) {
  const SurveyIdentity before = runway09({3, 1, 2026}), after = runway09({4, 1, 2026});
  const std::vector<SurveyRow> beforeRows = rowsFrom(0, {{40, 50, 60}, {45, 0, 70}});
  const std::vector<SurveyRow> afterRows = rowsFrom(500, {{55, 61, 62}});
  const std::array<std::string, runSlots> locations = {"", "10'L", "10'R"};
  const SurveyComparison comparison =
      compareSurveys({before, beforeRows, locations, "b.csv"}, {after, afterRows, {}, "a.csv"});

  struct Expected {
    int run;
    double fromFt;
    std::optional<double> before, after;
  };
  const Expected expected[] = {
      {1, 0, 40, std::nullopt},    {1, 500, 50, 55},
      {1, 1000, 60, 61},           {1, 1500, std::nullopt, 62},
      {2, 0, 45, std::nullopt},    {2, 500, std::nullopt, std::nullopt},  // 0: not obtained
      {2, 1000, 70, std::nullopt},
  };
  ASSERT_EQ(comparison.readings.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ComparedReading& reading = comparison.readings[i];
    EXPECT_EQ(reading.run, expected[i].run) << i;
    EXPECT_EQ(reading.fromFt, expected[i].fromFt) << i;
    EXPECT_EQ(reading.toFt, expected[i].fromFt + 500) << i;
    EXPECT_EQ(reading.before, expected[i].before) << i;
    EXPECT_EQ(reading.after, expected[i].after) << i;
  }
  EXPECT_EQ(comparison.readings[4].location, "10'R");

  // The worst profile: the lowest reading obtained of any run at each distance.
  ASSERT_EQ(comparison.profile.size(), 4u);
  EXPECT_EQ(comparison.profile[0].before, 40);
  EXPECT_EQ(comparison.profile[1].before, 50);  // the 0 of run 2 is not a reading
  EXPECT_EQ(comparison.profile[1].after, 55);
  EXPECT_EQ(comparison.profile[2].before, 60);
  EXPECT_FALSE(comparison.profile[3].before);
  EXPECT_EQ(comparison.before.path, "b.csv");
  EXPECT_EQ(comparison.after.thirdAverage[0], 55);
}

TEST(SurveyComparison, OnlySurveysOfOneRunwayAndIntervalCompare) {
  const SurveyIdentity base = runway09({3, 1, 2026});
  EXPECT_EQ(comparisonProblem(base, runway09({4, 1, 2027})), "");
  SurveyIdentity other = base;
  other.airport = "ELSEWHERE";
  EXPECT_NE(comparisonProblem(base, other).find("different runways"), std::string::npos);
  other = base;
  other.runway = "27";
  EXPECT_NE(comparisonProblem(base, other).find("different runways"), std::string::npos);
  other = base;
  other.intervalFt = 250;
  EXPECT_EQ(comparisonProblem(base, other),
            "the surveys have different interval lengths (500 ft and 250 ft): only surveys of one "
            "interval length compare");
  other = base;
  other.speed =
      TestSpeed::sixty;  // another speed or device compares: margins put them on one scale
  other.deviceNumber = 5;
  EXPECT_EQ(comparisonProblem(base, other), "");
}

}  // namespace
}  // namespace musurvey

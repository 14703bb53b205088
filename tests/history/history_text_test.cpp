// The written forms of a runway's history: the two CSV files byte for byte, the numbers, and the
// plain-text table within 100 columns.
#include "history/history_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace musurvey {
namespace {

// Builds surveys that differ only in date, averages and path, so that they fall into one runway
// history whose written forms can be compared with literal text. The summaries pass through
// runwayHistories first, because the CSV and text writers take histories, not surveys. The CSV
// tests compare whole files; the plain-text tests look for passages and check the width of each
// line.
SurveySummary summaryOf(CalendarDate date, double first, std::optional<double> middle, double last,
                        std::string path) {
  SurveySummary s;
  s.survey.airport = "O'HARE, NORTH";
  s.survey.runway = "09L";
  s.survey.speed = TestSpeed::forty;
  s.survey.deviceNumber = 2;
  s.survey.intervalFt = 500;
  s.survey.testType = TestType::multiple;
  // Margins are a third's average less this level: 55.25 gives 3.25, written 3.2, and 48.04 gives
  // -3.96, written -4.0. The minimum level lies 10 Mu lower, at margin -10.
  s.survey.maintenancePlanningLevel = 52;
  s.survey.minimumLevel = 42;
  s.survey.date = date;
  s.runs = 3;
  s.fromFt = 0;
  s.toFt = 10000;
  s.thirdAverage = {first, middle, last};
  s.lowestAverage = 41.5;
  s.lowestAverageFromFt = 3500;
  s.immediateFt = 0;
  s.correctiveFt = 500;
  s.marginalFt = 1250.5;
  s.path = std::move(path);
  return s;
}

// summaryOf sets no fingerprint, so the callback answers false to keep both surveys counted
// instead of one passing for a duplicate of the other.
std::vector<RunwayHistory> twoSurveys() {
  std::vector<SurveySummary> summaries = {
      summaryOf({1, 10, 2026}, 55.25, 48.04, 60, "a.csv"),
      summaryOf({3, 1, 2026}, 54, std::nullopt, 51.95, "b.csv"),
  };
  // Only the average is cleared; its position stays 3500, yet the CSV row must leave both columns
  // empty.
  summaries[1].lowestAverage.reset();
  return runwayHistories(summaries, [](const auto&, const auto&) { return false; });
}

TEST(HistoryText, NumberForms) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case rounded[] = {
      {55.25, 1, "55.2"},  // the double 55.25 is exact: to even
      {48.04, 1, "48.0"},   {-0.04, 1, "0.0"},   {-0.05000001, 1, "-0.1"},
      {-2.154, 2, "-2.15"}, {-0.004, 2, "0.00"}, {1e6, 1, "1000000.0"},
  };
  // A negative value that rounds to zero loses its sign: -0.04 gives 0.0, while -0.05000001 is
  // just past the half and gives -0.1.
  for (const Case& c : rounded) EXPECT_EQ(roundedText(c.value, c.decimals), c.text) << c.value;
  // These numbers carry no padding decimals and no exponent. The last case widens a
  // single-precision 41.1, which is not exactly 41.1 as a double, and must still be written with
  // the short digits.
  EXPECT_EQ(fileNumberText(500), "500");
  EXPECT_EQ(fileNumberText(41.1), "41.1");
  EXPECT_EQ(fileNumberText(1e10), "10000000000");
  EXPECT_EQ(fileNumberText(static_cast<double>(41.1f)), "41.1");
}

TEST(HistoryText, TheSurveysCsvHasTheHeaderAndOneRowPerSurvey) {
  const std::vector<RunwayHistory> histories = twoSurveys();
  // The airport is quoted because it holds a comma. In the second row the missing middle average
  // leaves its margin empty too, so the columns after it keep their places.
  EXPECT_EQ(surveysCsv(histories),
            std::string(surveysCsvHeader) +
                "\r\n"
                "\"O'HARE, NORTH\",09L,2026-01-10,FORTY,2,500,M,3,0,10000,55.2,48.0,60.0,3.2,-4.0,"
                "8.0,41.5,3500,0,500,1250.5,a.csv\r\n"
                "\"O'HARE, NORTH\",09L,2026-03-01,FORTY,2,500,M,3,0,10000,54.0,,52.0,2.0,,0.0,,,0,"
                "500,1250.5,b.csv\r\n");
}

TEST(HistoryText, TheTrendCsvHasARowForEveryThirdAlsoWithTooFewSurveys) {
  const std::vector<RunwayHistory> histories = twoSurveys();
  // The middle third has one survey, so January is both its first and last date and its newest
  // margin stays -4.0. Two surveys are still too few for a yearly rate, and that column is empty.
  EXPECT_EQ(trendCsv(histories), std::string(trendCsvHeader) +
                                     "\r\n"
                                     "\"O'HARE, NORTH\",09L,FORTY,first,2,2026-01-10,2026-03-01,,"
                                     "2.0,,,,,0\r\n"
                                     "\"O'HARE, NORTH\",09L,FORTY,middle,1,2026-01-10,2026-01-10,,"
                                     "-4.0,,,,,0\r\n"
                                     "\"O'HARE, NORTH\",09L,FORTY,last,2,2026-01-10,2026-03-01,,"
                                     "0.0,,,,,0\r\n");  // -0.05 rounded
}

// Three surveys 90 days apart, the levels 52 and 42: the first third rising (margins 3, 4, 5.5),
// the middle one falling 2 Mu a survey (8, 6, 4), the last level at -2. Worked out apart from the
// code: the middle line falls 8.1167 Mu a year and reaches margin 0 on day 360 after the first
// survey (2027-01-05) and margin -10 on day 810 (2028-03-30); the first rises 5.0729 Mu a year.
std::vector<RunwayHistory> aFallingMiddleThird() {
  const std::vector<SurveySummary> summaries = {
      summaryOf({1, 10, 2026}, 55, 60, 50, "a.csv"),
      summaryOf({4, 10, 2026}, 56, 58, 50, "b.csv"),
      summaryOf({7, 9, 2026}, 57.5, 56, 50, "c.csv"),
  };
  return runwayHistories(summaries, [](const auto&, const auto&) { return false; });
}

TEST(HistoryText, AFallingThirdIsSaidToFallWithBothDatesInTheirColumns) {
  const std::vector<RunwayHistory> histories = aFallingMiddleThird();
  // The middle third loses 4 Mu in 180 days, which over a year of 365.25 days is 8.1167, written
  // -8.12. The last third is already below the planning level but does not fall, so it gets no
  // dates.
  EXPECT_EQ(trendCsv(histories),
            std::string(trendCsvHeader) +
                "\r\n"
                "\"O'HARE, NORTH\",09L,FORTY,first,3,2026-01-10,2026-07-09,5.07,"
                "5.5,,,,,0\r\n"
                "\"O'HARE, NORTH\",09L,FORTY,middle,3,2026-01-10,2026-07-09,"
                "-8.12,4.0,2027-01-05,2028-03-30,,,0\r\n"
                "\"O'HARE, NORTH\",09L,FORTY,last,3,2026-01-10,2026-07-09,0.00,"
                "-2.0,,,,,0\r\n");
  // The second argument is the number of files skipped, none here.
  const std::string text = historyText(histories, 0);
  EXPECT_NE(
      text.find(
          "Trend at FORTY with device 2 of the margin above the maintenance-planning level "
          "(Mu), per third:\n"
          "  first third  3 surveys 2026-01-10..2026-07-09  rising or level +5.07 Mu/year  "
          "newest margin 5.5\n"
          "  middle third 3 surveys 2026-01-10..2026-07-09  -8.12 Mu/year  newest margin 4.0\n"
          "               reaches the planning level about 2027-01-05 (estimate)\n"
          "               reaches the minimum level about 2028-03-30 (estimate)\n"
          "  last third   3 surveys 2026-01-10..2026-07-09  rising or level 0.00 Mu/year  "
          "newest margin -2.0\n"),
      std::string::npos)
      << text;
}

TEST(HistoryText, TheTextFitsOneHundredColumnsWithTheWidestFigures) {
  std::vector<SurveySummary> summaries;
  for (int i = 0; i < 6; ++i) {
    // The first third drops 5 Mu every 8 days, about 228 Mu a year, to get a wide rate together
    // with estimated dates; the -100.25 of the middle third adds a sign to three digits.
    SurveySummary s =
        summaryOf(dateOfDays(daysOf({1, 1, 2026}) + i * 8), 100.25 - 5 * i, -100.25, 100, "p.csv");
    s.fromFt = 99999;
    s.toFt = 999999;
    s.lowestAverage = -100.5;
    s.lowestAverageFromFt = 999999;
    s.immediateFt = s.correctiveFt = s.marginalFt = 999999;
    // The airport is longer than a table column can spare and ends in a terminal escape sequence,
    // whose escape byte must not reach the text.
    s.survey.airport = std::string(60, 'A') + "\x1b[2J";
    s.path = "p" + std::to_string(i) + ".csv";
    s.fingerprint = static_cast<std::uint64_t>(i);
    summaries.push_back(s);
  }
  // The fingerprints were distinct up to here. With the last two alike and the callback answering
  // true, p5.csv alone becomes a duplicate, leaving five surveys for the trend.
  summaries[5].fingerprint = summaries[4].fingerprint;
  const std::vector<RunwayHistory> histories =
      runwayHistories(summaries, [](const auto&, const auto&) { return true; });
  ASSERT_TRUE(histories[0].trends[0].planningLevelDate);  // the longest trend lines are there
  const std::string text = historyText(histories, 2);
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(line.size(), 100u) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  }
  // Guards the loop above, which would pass on an empty text without checking a line.
  EXPECT_GT(count, 10);
  EXPECT_NE(text.find("Duplicates (the same rows as a survey above), not counted:\n  p5.csv\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("\n2 files skipped\n")) << text;
}

}  // namespace
}  // namespace musurvey

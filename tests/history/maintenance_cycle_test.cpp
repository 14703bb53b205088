// Where a third's maintenance cycle starts (a logged work that covers half of it, else a jump of
// its margin), which surveys its trend is fitted over, and which it leaves out.
#include "history/maintenance_cycle.h"

#include <gtest/gtest.h>

#include <vector>

#include "history/runway_trend.h"
#include "support/runway_histories.h"

namespace musurvey {
namespace {

constexpr long firstDay = 20454;  // 2026-01-01

// A survey of 0 to 9000 ft (thirds of 3000 ft), `day` days after 2026-01-01, with the same margin
// in every third above the planning level 52.
SurveySummary surveyOn(long day, double margin, TestSpeed speed = TestSpeed::forty,
                       int device = 2) {
  return testing::surveyWithMargin(firstDay + day, margin, speed, device);
}

RunwayLogEntry work(LoggedWork kind, long day, std::optional<double> from = std::nullopt,
                    std::optional<double> to = std::nullopt) {
  RunwayLogEntry entry;
  entry.airport = "TEST FIELD";
  entry.runway = "09";
  entry.work = kind;
  entry.date = dateOfDays(firstDay + day);
  entry.fromFt = from;
  entry.toFt = to;
  return entry;
}

std::string day(long offset) {
  const CalendarDate date = dateOfDays(firstDay + offset);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Worn down, renewed on day 100 (a rise of 20), worn down again.
const std::vector<SurveySummary> renewed = {surveyOn(0, 6),    surveyOn(50, 3),
                                            surveyOn(95, 0),   surveyOn(110, 20),
                                            surveyOn(160, 16), surveyOn(220, 12)};

TEST(MaintenanceCycle, StartsAtTheLatestWorkThatCoversHalfTheThirdElseAtARise) {
  struct Case {
    const char* what;
    std::vector<RunwayLogEntry> log;
    double riseMu;
    Third third;
    CycleStartBy by;
    std::string start;  // empty: from the first survey
  };
  const Case cases[] = {
      {"a removal of the whole runway",
       {work(LoggedWork::rubberRemoval, 100)},
       8,
       Third::first,
       CycleStartBy::rubberRemoval,
       day(100)},
      {"the latest of two works",
       {work(LoggedWork::resurfacing, 20), work(LoggedWork::grooving, 100)},
       8,
       Third::middle,
       CycleStartBy::grooving,
       day(100)},
      {"a work after the as-of date counts for nothing",
       {work(LoggedWork::rubberRemoval, 100), work(LoggedWork::resurfacing, 300)},
       8,
       Third::first,
       CycleStartBy::rubberRemoval,
       day(100)},
      {"other works start no cycle, and the jump decides",
       {work(LoggedWork::other, 100), work(LoggedWork::traffic, 0)},
       8,
       Third::first,
       CycleStartBy::rise,
       day(110)},
      {"no log: the jump of 20 Mu", {}, 8, Third::last, CycleStartBy::rise, day(110)},
      {"a jump exactly as large as asked", {}, 20, Third::last, CycleStartBy::rise, day(110)},
      {"a jump smaller than asked", {}, 20.5, Third::last, CycleStartBy::firstSurvey, ""},
      {"--rise 0 turns the jump off", {}, 0, Third::last, CycleStartBy::firstSurvey, ""},
      // 0 to 1500 ft covers half of the first third (0 to 3000) exactly.
      {"a stretch over half the third",
       {work(LoggedWork::rubberRemoval, 100, 0, 1500)},
       8,
       Third::first,
       CycleStartBy::rubberRemoval,
       day(100)},
      // 0 to 1499 covers less than half: the log records a work, so no jump either.
      {"a stretch short of half the third",
       {work(LoggedWork::rubberRemoval, 100, 0, 1499)},
       8,
       Third::first,
       CycleStartBy::firstSurvey,
       ""},
      {"a stretch of another third",
       {work(LoggedWork::rubberRemoval, 100, 6000, 9000)},
       8,
       Third::middle,
       CycleStartBy::firstSurvey,
       ""},
      {"a stretch across two thirds",
       {work(LoggedWork::rubberRemoval, 100, 1400, 4600)},
       8,
       Third::middle,
       CycleStartBy::rubberRemoval,
       day(100)},
  };
  const CalendarDate asOf = dateOfDays(firstDay + 250);
  for (const Case& c : cases) {
    const MaintenanceCycle cycle = maintenanceCycle(renewed, c.log, c.third, asOf, c.riseMu);
    EXPECT_EQ(cycle.by, c.by) << c.what;
    EXPECT_EQ(cycle.start ? day(daysOf(*cycle.start) - firstDay) : "", c.start) << c.what;
  }
}

TEST(MaintenanceCycle, SaysWhatStartedIt) {
  const CalendarDate asOf = dateOfDays(firstDay + 250);
  const MaintenanceCycle rise = maintenanceCycle(renewed, {}, Third::first, asOf, 8);
  EXPECT_EQ(sinceText(rise), "since a rise of 20.0 Mu on 2026-04-21");
  EXPECT_EQ(cycleStartText(rise), "rise of 20.0 Mu");
  const std::vector<RunwayLogEntry> log = {work(LoggedWork::rubberRemoval, 100)};
  const MaintenanceCycle removal = maintenanceCycle(renewed, log, Third::first, asOf, 8);
  EXPECT_EQ(sinceText(removal), "since the rubber removal of 2026-04-11");
  EXPECT_EQ(cycleStartText(removal), "rubber removal");
  const MaintenanceCycle none = maintenanceCycle(renewed, {}, Third::first, asOf, 0);
  EXPECT_EQ(sinceText(none), "");
  EXPECT_EQ(cycleStartText(none), "");
}

TEST(MaintenanceCycle, TheTrendIsFittedOverItsCycleAtTheNewestSpeedAndDevice) {
  std::vector<SurveySummary> surveys = renewed;
  // In the cycle but not fitted: two at SIXTY (one also of device 5) and one of device 5.
  surveys.insert(surveys.begin() + 4, surveyOn(120, -30, TestSpeed::sixty));
  surveys.insert(surveys.begin() + 5, surveyOn(130, -30, TestSpeed::sixty, 5));
  surveys.insert(surveys.begin() + 6, surveyOn(140, -30, TestSpeed::forty, 5));
  const std::vector<RunwayLogEntry> log = {work(LoggedWork::rubberRemoval, 100)};
  const ThirdTrend trend =
      runwayTrends(surveys, HistoryRules{dateOfDays(firstDay + 250), 8}, log)[0];
  EXPECT_EQ(trend.surveys, 3);
  EXPECT_EQ(trend.firstDate, dateOfDays(firstDay + 110));
  ASSERT_TRUE(trend.slopePerYear);
  // 20, 16, 12 at days 110, 160, 220.
  EXPECT_LT(*trend.slopePerYear, -25);
  EXPECT_EQ(trend.cycle.leftOut(), 3);
  EXPECT_EQ(leftOutText(trend.cycle), "2 surveys at SIXTY and 1 of device 5 left out");

  // Too few since the work: the cycle is kept, not widened to older surveys.
  const std::vector<RunwayLogEntry> late = {work(LoggedWork::rubberRemoval, 150)};
  const ThirdTrend few =
      runwayTrends(renewed, HistoryRules{dateOfDays(firstDay + 250), 8}, late)[0];
  EXPECT_EQ(few.surveys, 2);
  EXPECT_FALSE(few.slopePerYear);
  EXPECT_EQ(sinceText(few.cycle), "since the rubber removal of 2026-05-31");
}

}  // namespace
}  // namespace musurvey

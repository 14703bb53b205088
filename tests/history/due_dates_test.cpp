// The survey and rubber removal frequency tables at every edge of their bands, and the calendar
// arithmetic of their due dates.
#include "history/due_dates.h"

#include <gtest/gtest.h>

#include "history/calendar_days.h"

namespace musurvey {
namespace {

// Literal cases drive each test here. The interval tables are read as text on both sides of every
// edge, the due dates come from date and interval pairs, and the landings are looked up in a short
// log held in date order. A failing table row prints its landings or start date, since one loop
// serves all rows.
TEST(DueDates, BothTablesAtEveryEdgeOfTheirBands) {
  struct Case {
    int landings;
    const char* survey;
    const char* removal;
  };
  const Case cases[] = {
      {0, "1 year", "2 years"},     {15, "1 year", "2 years"},    {16, "6 months", "1 year"},
      {30, "6 months", "1 year"},   {31, "3 months", "6 months"}, {90, "3 months", "6 months"},
      {91, "1 month", "4 months"},  {150, "1 month", "4 months"}, {151, "2 weeks", "3 months"},
      {210, "2 weeks", "3 months"}, {211, "1 week", "2 months"},  {5000, "1 week", "2 months"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(intervalText(surveyInterval(c.landings)), c.survey) << c.landings;
    EXPECT_EQ(intervalText(rubberRemovalInterval(c.landings)), c.removal) << c.landings;
  }
}

TEST(DueDates, MonthsKeepTheDayOrTakeTheMonthsLastAndWeeksAreSevenDays) {
  struct Case {
    CalendarDate from;
    DueInterval interval;
    CalendarDate due;
  };
  // Dates are written month, day, year, and intervals as months then weeks. 31 January 2026 plus
  // one month finds no 31 February and takes the 28th; a week from 28 December 2026 crosses into 4
  // January 2027.
  const Case cases[] = {
      {{11, 16, 2026}, {3, 0}, {2, 16, 2027}},   {{1, 31, 2026}, {1, 0}, {2, 28, 2026}},
      {{1, 31, 2028}, {1, 0}, {2, 29, 2028}},  // a leap year
      {{8, 31, 2026}, {6, 0}, {2, 28, 2027}},    {{2, 29, 2028}, {12, 0}, {2, 28, 2029}},
      {{12, 15, 2026}, {24, 0}, {12, 15, 2028}}, {{12, 28, 2026}, {0, 1}, {1, 4, 2027}},
      {{2, 20, 2026}, {0, 2}, {3, 6, 2026}},
  };
  for (const Case& c : cases) {
    const CalendarDate due = after(c.from, c.interval);
    EXPECT_EQ(due, c.due) << c.from.year << "-" << c.from.month << "-" << c.from.day << " got "
                          << due.year << "-" << due.month << "-" << due.day;
  }
}

TEST(DueDates, TheLandingsOnADayAreThoseOfTheLatestTrafficEntryByThen) {
  const auto entry = [](LoggedWork work, CalendarDate date, std::optional<int> landings) {
    RunwayLogEntry e;
    e.work = work;
    e.date = date;
    e.landingsPerDay = landings;
    return e;
  };
  const std::vector<RunwayLogEntry> log = {
      entry(LoggedWork::traffic, {1, 1, 2025}, 20),
      entry(LoggedWork::rubberRemoval, {3, 1, 2025}, std::nullopt),
      entry(LoggedWork::traffic, {6, 1, 2025}, 95),
  };
  // Nothing is known before the first traffic entry, and an entry counts from its own day on. On
  // 31 May the newest entry is the rubber removal, which has no count, so the 20 of January must
  // still be found behind it.
  EXPECT_EQ(landingsOn(log, {12, 31, 2024}), std::nullopt);
  EXPECT_EQ(landingsOn(log, {1, 1, 2025}), 20);
  EXPECT_EQ(landingsOn(log, {5, 31, 2025}), 20);
  EXPECT_EQ(landingsOn(log, {6, 1, 2025}), 95);
  EXPECT_EQ(landingsOn({}, {6, 1, 2025}), std::nullopt);
}

}  // namespace
}  // namespace musurvey

// What is due on a runway: the next survey and the rubber removal from the log's traffic and the
// thirds' trends, the days overdue, the newest survey's state, and the order of the overview.
#include "history/runway_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/calendar_days.h"
#include "history/history_text.h"
#include "history/status_text.h"
#include "support/runway_histories.h"

namespace musurvey {
namespace {

// A survey of 0 to 9000 ft on `date` with these margins above the planning level 52 (minimum
// 42) in the first, middle and last third.
SurveySummary survey(CalendarDate date, double first, double middle, double last,
                     double correctiveFt = 0) {
  SurveySummary s = testing::surveyWithMargin(daysOf(date), 0);
  s.thirdAverage = {52 + first, 52 + middle, 52 + last};
  s.correctiveFt = correctiveFt;
  s.path = isoDateText(date) + ".csv";
  return s;
}

RunwayLogEntry logged(LoggedWork work, CalendarDate date, std::optional<int> landings = {}) {
  RunwayLogEntry entry;
  entry.airport = "test field ";  // matched without case and blanks
  entry.runway = "09";
  entry.work = work;
  entry.date = date;
  entry.landingsPerDay = landings;
  return entry;
}

std::string iso(const std::optional<CalendarDate>& date) {
  return date ? isoDateText(*date) : "";
}

// After a removal on 2026-02-02 the first third falls 4 Mu in 91 days from 14 (planning level
// 136.5 days after its 6 of 2026-09-07: 2027-01-22), the last third 2 in 91 days from 14, the
// middle stays at 20.
const std::vector<SurveySummary> worn = {
    survey({1, 12, 2026}, 1, 20, 1), survey({3, 9, 2026}, 14, 20, 14),
    survey({6, 8, 2026}, 10, 20, 12), survey({9, 7, 2026}, 6, 20, 10, 500)};

RunwayStatus statusOf(std::vector<SurveySummary> surveys, const std::vector<RunwayLogEntry>& log,
                      CalendarDate asOf) {
  const std::vector<RunwayHistory> histories = runwayHistories(
      std::move(surveys), [](const auto&, const auto&) { return false; }, HistoryRules{asOf, 8},
      log);
  EXPECT_EQ(histories.size(), 1u);
  return runwayStatus(histories.at(0));
}

TEST(RunwayStatus, DueDatesFromTrafficAndFrictionAndTheDaysOverdue) {
  const CalendarDate removal{2, 2, 2026};
  struct Case {
    const char* what;
    std::vector<RunwayLogEntry> log;
    CalendarDate asOf;
    std::string nextSurvey, removalDue;
    RemovalDueBy by;
    std::optional<long> overdue;
  };
  const Case cases[] = {
      // 45 landings: a survey every 3 months, a removal every 6: due 2026-08-02, 121 days ago.
      {"traffic before the removal",
       {logged(LoggedWork::traffic, {1, 1, 2025}, 45), logged(LoggedWork::rubberRemoval, removal)},
       {12, 1, 2026},
       "2026-12-07",
       "2026-08-02",
       RemovalDueBy::traffic,
       121},
      // 10 landings: removal every 2 years (2028-02-02): the first third's friction is earlier.
      {"friction before the traffic's interval",
       {logged(LoggedWork::traffic, {1, 1, 2025}, 10), logged(LoggedWork::rubberRemoval, removal)},
       {10, 1, 2026},
       "2027-09-07",
       "2027-01-22",
       RemovalDueBy::frictionFirstThird,
       0},
      // Traffic only from after the removal: the removal has no count, friction decides; the
      // next survey (2026-10-07 at 150 landings) is due first and passed 8 days ago.
      {"no traffic on the removal's date",
       {logged(LoggedWork::rubberRemoval, removal), logged(LoggedWork::traffic, {3, 1, 2026}, 150)},
       {10, 15, 2026},
       "2026-10-07",
       "2027-01-22",
       RemovalDueBy::frictionFirstThird,
       8},
      {"no log: the rise starts the cycle, friction alone is due",
       {},
       {10, 1, 2026},
       "",
       "2027-01-22",
       RemovalDueBy::frictionFirstThird,
       0},
      {"due on the as-of day is not overdue",
       {logged(LoggedWork::traffic, {1, 1, 2025}, 45), logged(LoggedWork::rubberRemoval, removal)},
       {8, 2, 2026},
       "2026-12-07",
       "2026-08-02",
       RemovalDueBy::traffic,
       0},
  };
  for (const Case& c : cases) {
    const RunwayStatus status = statusOf(worn, c.log, c.asOf);
    EXPECT_EQ(iso(status.nextSurveyDue), c.nextSurvey) << c.what;
    EXPECT_EQ(iso(status.removalDue), c.removalDue) << c.what;
    EXPECT_EQ(status.removalDueBy, c.by) << c.what;
    EXPECT_EQ(status.overdueDays, c.overdue) << c.what;
  }
}

TEST(RunwayStatus, AThirdBelowThePlanningLevelNowMakesTheRemovalDueOnTheNewestSurvey) {
  std::vector<SurveySummary> surveys = worn;
  surveys.back().thirdAverage[2] = 52 - 0.5;  // the last third below the planning level
  const RunwayStatus status = statusOf(surveys, {}, {12, 1, 2026});
  EXPECT_EQ(iso(status.removalDue), "2026-09-07");
  EXPECT_EQ(status.removalDueBy, RemovalDueBy::frictionLastThird);
  EXPECT_TRUE(status.belowPlanningLevel);
  EXPECT_EQ(status.overdueDays, 85);
  EXPECT_EQ(status.state, Flag::corrective);
  EXPECT_EQ(stateText(status), "corrective: ** 500 ft");
  EXPECT_EQ(removalText(status, {12, 1, 2026}),
            "2026-09-07 by friction, last third (below the planning level now)");
}

TEST(RunwayStatus, NoDueDateWithoutTrafficAndWithoutAFallingThird) {
  const std::vector<SurveySummary> level = {
      survey({1, 12, 2026}, 9, 9, 9), survey({3, 9, 2026}, 9, 9, 9), survey({6, 8, 2026}, 9, 9, 9)};
  const RunwayStatus status = statusOf(level, {}, {12, 1, 2026});
  EXPECT_FALSE(status.nextSurveyDue);
  EXPECT_FALSE(status.removalDue);
  EXPECT_EQ(status.overdueDays, std::nullopt);
  EXPECT_EQ(status.state, Flag::none);
  EXPECT_EQ(nextSurveyText(status), "none: traffic is not recorded by 2026-06-08");
  EXPECT_EQ(overdueText(status), "no due date");
}

TEST(RunwayStatus, TheOverviewIsMostOverdueFirstThenTheEarlierDueDateThenTheName) {
  struct Runway {
    const char* airport;
    const char* runway;
    std::optional<long> overdue;
    std::optional<CalendarDate> due;
  };
  const Runway runways[] = {
      {"B FIELD", "09", std::nullopt, std::nullopt},
      {"A FIELD", "27", 0, CalendarDate{3, 1, 2027}},
      {"A FIELD", "09", 0, CalendarDate{3, 1, 2027}},
      {"C FIELD", "09", 0, CalendarDate{1, 20, 2027}},
      {"Z FIELD", "18", 40, CalendarDate{11, 1, 2026}},
      {"A FIELD", "18", std::nullopt, std::nullopt},
      {"B FIELD", "36", 3, CalendarDate{12, 8, 2026}},
  };
  std::vector<RunwayHistory> histories;
  std::vector<RunwayStatus> statuses;
  for (const Runway& r : runways) {
    RunwayHistory history;
    history.airport = r.airport;
    history.runway = r.runway;
    histories.push_back(history);
    RunwayStatus status;
    status.overdueDays = r.overdue;
    status.nextSurveyDue = r.due;
    statuses.push_back(status);
  }
  std::vector<std::string> order;
  for (std::size_t i : statusOrder(histories, statuses)) {
    order.push_back(histories[i].airport + " " + histories[i].runway);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Z FIELD 18", "B FIELD 36", "C FIELD 09", "A FIELD 09",
                                             "A FIELD 27", "A FIELD 18", "B FIELD 09"}));
}

TEST(RunwayStatus, TheStatusCsvHasItsHeaderAndARowPerRunwayMostUrgentFirst) {
  std::vector<SurveySummary> surveys = worn;
  SurveySummary other = survey({6, 1, 2026}, 30, 30, 30);
  other.survey.runway = " 27l";
  surveys.push_back(other);
  const std::vector<RunwayLogEntry> log = {logged(LoggedWork::traffic, {1, 1, 2025}, 45),
                                           logged(LoggedWork::rubberRemoval, {2, 2, 2026})};
  const std::vector<RunwayHistory> histories = runwayHistories(
      surveys, [](const auto&, const auto&) { return false; },
      HistoryRules{CalendarDate{12, 1, 2026}, 8}, log);
  EXPECT_EQ(
      statusCsv(histories),
      "airport,runway,newest_survey,state,first_third_margin,middle_third_margin,"
      "last_third_margin,next_survey_due,rubber_removal_due,removal_due_by,overdue_days\r\n"
      "TEST FIELD,09,2026-09-07,corrective,6.0,20.0,10.0,2026-12-07,2026-08-02,traffic,121\r\n"
      "TEST FIELD,27L,2026-06-01,none,30.0,30.0,30.0,,,,\r\n");
}

}  // namespace
}  // namespace musurvey

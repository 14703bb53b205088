#include "charts/trend_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "charts/label_placement.h"
#include "history/history_text.h"
#include "support/chart_fixtures.h"
#include "support/png_image.h"
#include "support/runway_histories.h"

namespace musurvey {
namespace {

using testing::channelDistance;
using testing::pixelOf;
using testing::surveyWithMargin;

std::string boxText(const ChartBox& box) {
  return std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
         std::to_string(box.right) + "," + std::to_string(box.bottom);
}

bool sameColour(const Rgb& a, const Rgb& b) {
  return channelDistance(pixelOf(a), pixelOf(b)) == 0;
}

// The lines of the marks straight down the plot at x.
std::vector<LineMark> linesDownAt(const ChartMarks& marks, const ChartBox& plot, double x) {
  std::vector<LineMark> found;
  for (const LineMark& line : marks.lines) {
    if (line.points.size() == 2 && line.points[0].x == x && line.points[1].x == x &&
        line.points[0].y == plot.top && line.points[1].y == plot.bottom) {
      found.push_back(line);
    }
  }
  return found;
}

CalendarDate newestPlus(const RunwayHistory& history, long days) {
  return dateOfDays(daysOf(history.surveys.back().survey.date) + days);
}

void setDates(RunwayHistory& history, Third third, long planningDays, long minimumDays) {
  ThirdTrend& trend = history.trends[static_cast<std::size_t>(third)];
  trend.slopePerYear = -4;
  trend.planningReach = trend.minimumReach = LevelReach::dated;
  trend.planningLevelDate = newestPlus(history, planningDays);
  trend.minimumLevelDate = newestPlus(history, minimumDays);
}

void logWork(RunwayHistory& history, long days, LoggedWork work) {
  RunwayLogEntry entry;
  entry.date = newestPlus(history, days);
  entry.work = work;
  history.log.push_back(entry);
}

// Runway 09L with the estimates and works of a case: the thirds' lines reach the levels on the
// dates the case gives, days from the newest survey.
struct Case {
  const char* name;
  std::function<void(RunwayHistory&)> edit;
  std::size_t estimates;  // within the chart
  std::size_t dayLines;   // the as-of date and the works within the chart
};

const Case cases[] = {
    {"the three thirds reach each level on one day",
     [](RunwayHistory& history) {
       for (Third third : thirds) setDates(history, third, 200, 600);
     },
     6, 1},
    {"six estimates within a week of each other, and works beside them",
     [](RunwayHistory& history) {
       setDates(history, Third::first, 300, 302);
       setDates(history, Third::middle, 301, 304);
       setDates(history, Third::last, 303, 306);
       logWork(history, 290, LoggedWork::rubberRemoval);
       logWork(history, 295, LoggedWork::grooving);
       logWork(history, 296, LoggedWork::traffic);
     },
     6, 3},
    {"the latest estimate at the right end of the plot, a work there",
     [](RunwayHistory& history) {
       setDates(history, Third::first, 100, 1500);
       setDates(history, Third::middle, 1400, 1490);
       history.trends[2].slopePerYear.reset();
       history.trends[2].planningReach = history.trends[2].minimumReach = LevelReach::none;
       history.trends[2].planningLevelDate.reset();
       history.trends[2].minimumLevelDate.reset();
       logWork(history, 1500, LoggedWork::resurfacing);
     },
     4, 2},
    {"the minimum level at the foot of the plot, the first survey at its left, works before it",
     [](RunwayHistory& history) {
       history.surveys.back().survey.minimumLevel =
           history.surveys.back().survey.maintenancePlanningLevel - 14;
       setDates(history, Third::first, -650, 10);
       setDates(history, Third::middle, -640, 20);
       setDates(history, Third::last, -630, 30);
       logWork(history, -5000, LoggedWork::other);
       logWork(history, -630, LoggedWork::other);
     },
     6, 2},
};

// A name or date set in the plot: its text, its box, and the mark it stands beside.
struct Placed {
  std::string text;
  double size;
  std::optional<ChartBox> box;
  ChartBox mark;  // an estimate's ring, or a marked day's line
  ChartPoint baseline;
};

std::vector<Placed> placedOf(const TrendChartLayout& layout) {
  std::vector<Placed> placed;
  for (const DayLine& line : layout.dayLines) {
    placed.push_back({line.text,
                      6.5,
                      line.box,
                      {line.x, layout.plot.top, line.x, layout.plot.bottom},
                      line.box ? ChartPoint{line.box->left, line.box->bottom} : ChartPoint{}});
  }
  for (const EstimateLabel& estimate : layout.estimates) {
    const ChartBox ring{estimate.at.x - 4.2, estimate.at.y - 4.2, estimate.at.x + 4.2,
                        estimate.at.y + 4.2};
    placed.push_back({estimate.text, estimate.size, estimate.box, ring,
                      estimate.box ? ChartPoint{(estimate.box->left + estimate.box->right) / 2,
                                                estimate.box->bottom}
                                   : ChartPoint{}});
  }
  return placed;
}

// In a chart as low as a page gives it and in a taller one, every estimate and marked day
// within the chart has its date or name in the plot; none overlaps another, an estimate's ring
// or a level's name, no name its own line, and each is drawn where its box is, no wider than the
// box in the document's font.
TEST(TrendChart, DatesAndNamesNeitherOverlapNorLeaveThePlot) {
  for (const Case& c : cases) {
    for (const double height : {160.0, 300.0}) {
      RunwayHistory history = testing::exampleHistories().front();
      c.edit(history);
      const std::string name = std::string(c.name) + ", " + std::to_string(height) + " high";
      const TrendChartLayout layout = trendChartLayout(history, 540, height);
      const ChartBox& plot = layout.plot;
      ASSERT_EQ(layout.estimates.size(), c.estimates) << name;
      ASSERT_EQ(layout.dayLines.size(), c.dayLines) << name;
      const ChartMarks marks = trendChart(history, 540, height);
      // The levels' names as the document's font sets them.
      std::vector<ChartBox> names;
      for (const TextMark& text : marks.texts) {
        if (!text.text.ends_with("LEVEL") && !text.text.ends_with("(NEWEST SURVEY)")) continue;
        if (text.at.x > plot.right) continue;  // the legend's
        names.push_back({text.at.x, text.at.y - text.size * 0.75,
                         text.at.x + testing::documentTextWidth(text.text, text.size), text.at.y});
      }
      ASSERT_EQ(names.size(), 2u) << name;
      const std::vector<Placed> placed = placedOf(layout);
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& label = placed[i];
        ASSERT_TRUE(label.box) << name << ": " << label.text << " has no place";
        const ChartBox& box = *label.box;
        EXPECT_TRUE(box.left >= plot.left && box.right <= plot.right && box.top >= plot.top &&
                    box.bottom <= plot.bottom)
            << name << ": " << label.text << " at " << boxText(box);
        EXPECT_LE(testing::documentTextWidth(label.text, label.size), box.right - box.left)
            << name << ": " << label.text;
        for (const ChartBox& level : names) {
          EXPECT_FALSE(overlap(box, level))
              << name << ": " << label.text << " on a level's name at " << boxText(level);
        }
        for (std::size_t j = 0; j < placed.size(); ++j) {
          const Placed& other = placed[j];
          // Every ring is kept clear; of the lines down the plot, each name keeps off its own.
          const bool line = other.mark.left == other.mark.right;
          if (!line || j == i) {
            EXPECT_FALSE(overlap(box, other.mark))
                << name << ": " << label.text << " on the mark of " << other.text;
          }
          if (j == i) continue;
          EXPECT_FALSE(overlap(box, *other.box))
              << name << ": " << label.text << " at " << boxText(box) << " and " << other.text
              << " at " << boxText(*other.box);
        }
        const bool drawn =
            std::any_of(marks.texts.begin(), marks.texts.end(), [&](const TextMark& t) {
              return t.text == label.text && t.at.x == label.baseline.x &&
                     t.at.y == label.baseline.y;
            });
        EXPECT_TRUE(drawn) << name << ": " << label.text;
      }
    }
  }
}

// Where the dates are few, each stands just under its ring, as a reader looks for it: centred
// on it, or against the plot's right side where the ring stands nearer to that than half the
// date's width (the middle third's minimum level, the latest day of the chart).
TEST(TrendChart, AnEstimateWithRoomHasItsDateJustUnderItsRing) {
  RunwayHistory history = testing::exampleHistories().front();
  const TrendChartLayout layout = trendChartLayout(history, 540, 260);
  ASSERT_EQ(layout.estimates.size(), 2u) << "the middle third reaches both levels";
  for (const EstimateLabel& estimate : layout.estimates) {
    ASSERT_TRUE(estimate.box);
    EXPECT_GT(estimate.box->top, estimate.at.y + 4.2) << estimate.text;
    EXPECT_LT(estimate.box->top, estimate.at.y + 8) << estimate.text;
  }
  const ChartBox& planning = *layout.estimates[0].box;
  const ChartBox& minimum = *layout.estimates[1].box;
  EXPECT_NEAR((planning.left + planning.right) / 2, layout.estimates[0].at.x, 1e-9);
  EXPECT_GT(layout.estimates[1].at.x + (minimum.right - minimum.left) / 2, layout.plot.right);
  EXPECT_NEAR(minimum.right, layout.plot.right, 2);
}

RunwayLogEntry entryOn(long day, LoggedWork work) {
  RunwayLogEntry entry;
  entry.airport = "TEST FIELD";
  entry.runway = "09";
  entry.date = dateOfDays(day);
  entry.work = work;
  if (work == LoggedWork::traffic) entry.landingsPerDay = 40;
  return entry;
}

RunwayHistory historyOf(std::vector<SurveySummary> surveys, std::vector<RunwayLogEntry> log,
                        long asOf) {
  std::vector<RunwayHistory> histories = runwayHistories(
      std::move(surveys), [](const SurveySummary&, const SurveySummary&) { return false; },
      HistoryRules{dateOfDays(asOf), 8.0}, log);
  EXPECT_EQ(histories.size(), 1u);
  return histories.front();
}

constexpr long day0 = 20000;  // 2024-10-04

// Before a rubber removal on day 150 the margins stood high; after it they fall 0.05 Mu a day
// along one straight line, but for one survey of another device far above it. The fitted line
// starts at the cycle's first survey and lies on that straight line: neither the surveys before
// the removal nor the other device move it.
TEST(TrendChart, TheFittedLineRunsOverItsCycleOnly) {
  const auto along = [](long day) { return 15 - 0.05 * static_cast<double>(day - 160); };
  std::vector<SurveySummary> surveys;
  for (long day : {0L, 60L, 120L}) surveys.push_back(surveyWithMargin(day0 + day, 20));
  for (long day : {160L, 220L, 280L, 340L})
    surveys.push_back(surveyWithMargin(day0 + day, along(day)));
  surveys.push_back(surveyWithMargin(day0 + 250, 30, TestSpeed::forty, 5));
  const RunwayHistory history =
      historyOf(surveys, {entryOn(day0 + 150, LoggedWork::rubberRemoval)}, day0 + 400);
  const ThirdTrend& trend = history.trends[0];
  ASSERT_EQ(trend.cycle.by, CycleStartBy::rubberRemoval);
  ASSERT_EQ(trend.surveys, 4);
  const TrendChartLayout layout = trendChartLayout(history, 540, 260);
  const ChartMarks marks = trendChart(history, 540, 260);
  for (Third third : thirds) {
    const Rgb& colour = chart_colours::third[static_cast<std::size_t>(third)];
    std::vector<LineMark> fitted;
    for (const LineMark& line : marks.lines) {
      if (sameColour(line.colour, colour) && line.points.front().x < layout.plot.right) {
        fitted.push_back(line);
      }
    }
    ASSERT_EQ(fitted.size(), 1u) << thirdName(third);
    const ChartPoint from = fitted[0].points.front(), to = fitted[0].points.back();
    EXPECT_NEAR(from.x, layout.x(day0 + 160), 1e-6) << thirdName(third);
    EXPECT_GT(from.x, layout.x(day0 + 150)) << thirdName(third) << ": after the removal";
    for (const ChartPoint& end : {from, to}) {
      const double day = day0 + 160 + (end.x - from.x) / (layout.x(day0 + 161) - from.x);
      EXPECT_NEAR(end.y, layout.y(along(static_cast<long>(std::lround(day - day0)))), 0.05)
          << thirdName(third);
    }
  }
}

// The days run from the first survey drawn (at the trend's speed) to the later of the newest
// survey, the as-of date and the latest estimate, with a little room at each end; the as-of
// date is a dashed line down the plot, named at its top.
TEST(TrendChart, TheDaysRunFromTheFirstSurveyDrawnToTheAsOfDateOrTheLatestEstimate) {
  struct AxisCase {
    const char* name;
    std::vector<SurveySummary> surveys;
    long asOf;
    long first, last;  // days from day0 the axis must hold, near its ends
  };
  const auto falling = [](long from) {
    std::vector<SurveySummary> surveys;
    for (long day : {0L, 60L, 120L, 180L}) {
      surveys.push_back(surveyWithMargin(day0 + from + day, 15 - 0.05 * static_cast<double>(day)));
    }
    return surveys;
  };
  std::vector<SurveySummary> atSixtyFirst = falling(0);
  atSixtyFirst.insert(atSixtyFirst.begin(), surveyWithMargin(day0 - 300, 10, TestSpeed::sixty));
  const AxisCase cases[] = {
      {"level surveys, the as-of date a year after the newest",
       {surveyWithMargin(day0, 10), surveyWithMargin(day0 + 60, 10),
        surveyWithMargin(day0 + 120, 10)},
       day0 + 485,
       0,
       485},
      // Falling 0.05 Mu a day from 15: the planning level on day 300, the minimum on day 500.
      {"the latest estimate after the as-of date", falling(0), day0 + 200, 0, 500},
      {"a survey at another speed before the first one drawn", atSixtyFirst, day0 + 200, 0, 500},
  };
  for (const AxisCase& c : cases) {
    const RunwayHistory history = historyOf(c.surveys, {}, c.asOf);
    const TrendChartLayout layout = trendChartLayout(history, 540, 260);
    const double first = static_cast<double>(day0 + c.first);
    const double last = static_cast<double>(day0 + c.last);
    const double room = std::max(15.0, 0.05 * (last - first));
    EXPECT_LE(layout.days.low, first) << c.name;
    EXPECT_GT(layout.days.low, first - room) << c.name;
    EXPECT_GE(layout.days.high, last) << c.name;
    EXPECT_LT(layout.days.high, last + room) << c.name;

    ASSERT_FALSE(layout.dayLines.empty()) << c.name;
    const DayLine& asOf = layout.dayLines.front();
    EXPECT_TRUE(asOf.asOf);
    EXPECT_EQ(asOf.text, "AS OF " + isoDateText(dateOfDays(c.asOf))) << c.name;
    EXPECT_DOUBLE_EQ(asOf.x, layout.x(static_cast<double>(c.asOf))) << c.name;
    const std::vector<LineMark> down =
        linesDownAt(trendChart(history, 540, 260), layout.plot, asOf.x);
    ASSERT_EQ(down.size(), 1u) << c.name;
    EXPECT_GT(down[0].dash, 0) << c.name;
  }
}

// Each work of the runway log within the chart is a line down the plot in the works' colour,
// named by its work; traffic is no work, and a work before the first survey drawn is outside.
TEST(TrendChart, EachLoggedWorkIsALineDownThePlotNamedByItsWork) {
  std::vector<SurveySummary> surveys;
  for (long day : {0L, 60L, 120L, 180L, 240L}) surveys.push_back(surveyWithMargin(day0 + day, 10));
  const RunwayHistory history = historyOf(
      surveys,
      {entryOn(day0 - 400, LoggedWork::resurfacing), entryOn(day0 + 90, LoggedWork::traffic),
       entryOn(day0 + 100, LoggedWork::rubberRemoval), entryOn(day0 + 200, LoggedWork::grooving),
       entryOn(day0 + 210, LoggedWork::other)},
      day0 + 260);
  const TrendChartLayout layout = trendChartLayout(history, 540, 260);
  const ChartMarks marks = trendChart(history, 540, 260);
  struct Expected {
    long day;
    const char* name;
  };
  const Expected expected[] = {{100, "RUBBER REMOVAL"}, {200, "GROOVING"}, {210, "OTHER WORK"}};
  ASSERT_EQ(layout.dayLines.size(), 1 + std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const DayLine& line = layout.dayLines[i + 1];
    EXPECT_FALSE(line.asOf);
    EXPECT_EQ(line.text, expected[i].name);
    EXPECT_DOUBLE_EQ(line.x, layout.x(static_cast<double>(day0 + expected[i].day))) << line.text;
    const std::vector<LineMark> down = linesDownAt(marks, layout.plot, line.x);
    ASSERT_EQ(down.size(), 1u) << line.text;
    EXPECT_TRUE(sameColour(down[0].colour, chart_colours::work)) << line.text;
  }
}

// Of 70 surveys a fortnight apart the chart shows the newest 60, as the friction map does: its
// days start with the first of them, it draws their margins only, and it says how many older
// surveys it leaves out.
TEST(TrendChart, ShowsTheNewestSixtySurveysAndSaysHowManyOlderAreNot) {
  std::vector<SurveySummary> surveys;
  for (long i = 0; i < 70; ++i) surveys.push_back(surveyWithMargin(day0 + 14 * i, 10));
  const RunwayHistory history = historyOf(surveys, {}, day0 + 14 * 69);
  const TrendChartLayout layout = trendChartLayout(history, 540, 260);
  const double first = static_cast<double>(day0 + 14 * 10);
  EXPECT_LE(layout.days.low, first);
  EXPECT_GT(layout.days.low, first - 0.05 * 14 * 59);
  const ChartMarks marks = trendChart(history, 540, 260);
  std::size_t margins = 0;
  for (const DotMark& dot : marks.dots) {
    if (dot.at.x > layout.plot.right) continue;  // the legend's
    EXPECT_GE(dot.at.x, layout.plot.left);
    ++margins;
  }
  EXPECT_EQ(margins, 60u * 3);
  EXPECT_TRUE(std::any_of(marks.texts.begin(), marks.texts.end(), [](const TextMark& text) {
    return text.text == "10 OLDER SURVEYS NOT SHOWN";
  }));
}

}  // namespace
}  // namespace musurvey

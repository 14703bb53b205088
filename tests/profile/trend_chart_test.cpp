#include "profile/trend_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "history/history_text.h"
#include "profile/chart_painter.h"
#include "profile/label_placement.h"
#include "profile/surface_drawing.h"
#include "support/chart_fixtures.h"
#include "support/runway_histories.h"

namespace musurvey {
namespace {

// How wide the text is in the document's font at its size, in points.
double drawnWidth(const std::string& text, double size) {
  double width = 0;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  drawOn(surface.get(), [&](cairo_t* context) {
    Painter paint(context, testing::hostFonts(), 1);
    paint.font(size);
    width = paint.textWidth(text);
  });
  return width;
}

std::string boxText(const ChartBox& box) {
  return std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
         std::to_string(box.right) + "," + std::to_string(box.bottom);
}

CalendarDate newestPlus(const RunwayHistory& history, long days) {
  return dateOfDays(daysOf(history.surveys.back().survey.date) + days);
}

// Runway 09L with the estimates of a case: every third's line falls, each reaching the levels
// on the dates the case gives.
struct Case {
  const char* name;
  std::function<void(RunwayHistory&)> estimates;
  std::size_t drawn;  // the estimates within the chart
};

void setDates(RunwayHistory& history, Third third, long planningDays, long minimumDays) {
  ThirdTrend& trend = history.trends[static_cast<std::size_t>(third)];
  trend.slopePerYear = -4;
  trend.planningLevelDate = newestPlus(history, planningDays);
  trend.minimumLevelDate = newestPlus(history, minimumDays);
}

const Case cases[] = {
    {"the three thirds reach each level on one day",
     [](RunwayHistory& history) {
       for (Third third : thirds) setDates(history, third, 200, 600);
     },
     6},
    {"six estimates within a week of each other",
     [](RunwayHistory& history) {
       setDates(history, Third::first, 300, 302);
       setDates(history, Third::middle, 301, 304);
       setDates(history, Third::last, 303, 306);
     },
     6},
    {"the latest estimate at the right end of the plot",
     [](RunwayHistory& history) {
       setDates(history, Third::first, 100, 1500);
       setDates(history, Third::middle, 1400, 1490);
       history.trends[2].slopePerYear.reset();
       history.trends[2].planningLevelDate.reset();
       history.trends[2].minimumLevelDate.reset();
     },
     4},
    {"the minimum level at the foot of the plot, the first survey at its left",
     [](RunwayHistory& history) {
       history.surveys.back().survey.minimumLevel =
           history.surveys.back().survey.maintenancePlanningLevel - 14;
       setDates(history, Third::first, -650, 10);
       setDates(history, Third::middle, -640, 20);
       setDates(history, Third::last, -630, 30);
     },
     6},
};

// In a chart as low as a page gives it and in a taller one, every estimate within the chart has
// its date in the plot; no date overlaps another, another estimate's ring or a level's name, and
// each is drawn where its box is, no wider than the box in the document's font.
TEST(TrendChart, EstimateDatesNeitherOverlapNorLeaveThePlot) {
  for (const Case& c : cases) {
    for (const double height : {160.0, 300.0}) {
      RunwayHistory history = testing::exampleHistories().front();
      c.estimates(history);
      const std::string name = std::string(c.name) + ", " + std::to_string(height) + " high";
      const TrendChartLayout layout = trendChartLayout(history, 540, height);
      const ChartBox& plot = layout.plot;
      ASSERT_EQ(layout.estimates.size(), c.drawn) << name;
      const ChartMarks marks = trendChart(history, 540, height);
      // The levels' names as the document's font sets them.
      std::vector<ChartBox> names;
      for (const TextMark& text : marks.texts) {
        if (!text.text.ends_with("LEVEL") && !text.text.ends_with("(NEWEST SURVEY)")) continue;
        if (text.at.x > plot.right) continue;  // the legend's
        names.push_back({text.at.x, text.at.y - text.size * 0.75,
                         text.at.x + drawnWidth(text.text, text.size), text.at.y});
      }
      ASSERT_EQ(names.size(), 2u) << name;
      for (std::size_t i = 0; i < layout.estimates.size(); ++i) {
        const EstimateLabel& estimate = layout.estimates[i];
        ASSERT_TRUE(estimate.box) << name << ": " << estimate.text << " has no place";
        const ChartBox& box = *estimate.box;
        EXPECT_TRUE(box.left >= plot.left && box.right <= plot.right && box.top >= plot.top &&
                    box.bottom <= plot.bottom)
            << name << ": " << estimate.text << " at " << boxText(box);
        EXPECT_LE(drawnWidth(estimate.text, estimate.size), box.right - box.left) << name;
        for (const ChartBox& level : names) {
          EXPECT_FALSE(overlap(box, level))
              << name << ": " << estimate.text << " on a level's name at " << boxText(level);
        }
        for (std::size_t j = 0; j < layout.estimates.size(); ++j) {
          if (j == i) continue;
          const EstimateLabel& other = layout.estimates[j];
          EXPECT_FALSE(overlap(box, *other.box))
              << name << ": " << estimate.text << " at " << boxText(box) << " and " << other.text
              << " at " << boxText(*other.box);
          const ChartBox ring{other.at.x - 4.2, other.at.y - 4.2, other.at.x + 4.2,
                              other.at.y + 4.2};
          EXPECT_FALSE(overlap(box, ring))
              << name << ": " << estimate.text << " on the ring of " << other.text;
        }
        const bool drawn =
            std::any_of(marks.texts.begin(), marks.texts.end(), [&](const TextMark& t) {
              return t.text == estimate.text && t.align == 0.5 &&
                     t.at.x == (box.left + box.right) / 2 && t.at.y == box.bottom;
            });
        EXPECT_TRUE(drawn) << name << ": " << estimate.text;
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

}  // namespace
}  // namespace musurvey

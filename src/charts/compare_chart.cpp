/*
 * Lays out and draws two surveys' worst profiles on one plot. compareChartLayout fixes the plot's
 * box and both axis ranges from the comparison, and the layout's x and y then turn feet and Mu
 * into page points. compareChart pushes the grid first, then in one loop each survey's level
 * lines, profile and legend entry, and returns the marks for a caller to draw or write as SVG.
 */
#include "charts/compare_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "history/history_text.h"

namespace musurvey {
namespace {

using namespace chart_colours;

// Kept free right of the plot. The legend's texts start 42 points into it, which leaves them 126.
constexpr double legendWidth = 168;

// What differs between the two surveys as drawn. The survey is a reference into the comparison,
// which must outlive it, and `reading` picks the member of each point to draw, so that one loop
// serves both.
struct Profile {
  const char* name;
  const SurveySummary& survey;
  std::optional<double> ComparedPoint::*reading;
  Rgb colour;
  double dash;
};

}  // namespace

double CompareChartLayout::x(double at) const {
  return plot.left + (at - feet.low) / (feet.high - feet.low) * (plot.right - plot.left);
}

double CompareChartLayout::y(double value) const {
  // Page y grows downwards, so a value is measured up from the bottom. In a chart 300 high the
  // plot runs from 30 to 266, and a Mu of 50 on an axis from 0 to 100 falls at 148.
  return plot.bottom - (value - mu.low) / (mu.high - mu.low) * (plot.bottom - plot.top);
}

CompareChartLayout compareChartLayout(const SurveyComparison& comparison, double width,
                                      double height) {
  CompareChartLayout layout;
  layout.plot = {40, 30, width - legendWidth, height - 34};
  double low = 0, high = 0, lowest = 0, highest = 100;
  bool first = true;
  for (const ComparedPoint& point : comparison.profile) {
    // The first point sets both ends; measuring from the initial 0 would stretch the axis back to
    // the threshold.
    low = first ? point.fromFt : std::min(low, point.fromFt);
    high = first ? point.toFt : std::max(high, point.toFt);
    first = false;
    for (const std::optional<double>& reading : {point.before, point.after}) {
      if (!reading) continue;
      lowest = std::min(lowest, *reading);
      highest = std::max(highest, *reading);
    }
  }
  // x divides by this width, and a comparison without points has none, so it gets 0 to 500.
  if (!(high > low)) high = low + 500;
  layout.feet = {low, high, niceStep(high - low, 12, 100)};
  // With a highest reading of 104 over 0, steps of 10 would be more than 10, so the step is 20 and
  // the axis ends at 120.
  layout.mu.step = niceStep(highest - lowest, 10, 10);
  layout.mu.low = std::floor(lowest / layout.mu.step) * layout.mu.step;
  layout.mu.high = std::ceil(highest / layout.mu.step) * layout.mu.step;
  return layout;
}

ChartMarks compareChart(const SurveyComparison& comparison, double width, double height) {
  const CompareChartLayout layout = compareChartLayout(comparison, width, height);
  const ChartBox& plot = layout.plot;
  ChartMarks marks =
      framedPlot(width, height, "THE WORST RUN AT EVERY POINT, BEFORE AND AFTER", plot);
  for (double mu : layout.mu.ticks())
    addHorizontalGridLine(marks, plot, layout.y(mu), tickText(mu));
  for (double feet : layout.feet.ticks()) {
    addVerticalGridLine(marks, plot, layout.x(feet), tickText(feet));
  }
  marks.texts.push_back({"DISTANCE FROM THRESHOLD (FT)",
                         {(plot.left + plot.right) / 2, plot.bottom + 25},
                         8,
                         black,
                         0.5});
  marks.texts.push_back({"MU", {plot.left - 4, plot.top - 5}, 8, black, 1});

  const Profile profiles[] = {
      {"BEFORE", comparison.before, &ComparedPoint::before, compareBefore, 4},
      {"AFTER", comparison.after, &ComparedPoint::after, compareAfter, 0},
  };
  double legendY = plot.top + 8;
  const double legendLeft = plot.right + 14;
  for (const Profile& profile : profiles) {
    const SurveyIdentity& survey = profile.survey.survey;
    struct Level {
      double value;
      Rgb colour;
    };
    // The unqualified level names are colours, the members of `survey` are values. The colour
    // tells which level a line is, the dash whose.
    for (const Level& level : {Level{survey.maintenancePlanningLevel, maintenancePlanningLevel},
                               Level{survey.minimumLevel, minimumLevel}}) {
      const double y = layout.y(level.value);
      marks.lines.push_back({{{plot.left, y}, {plot.right, y}}, level.colour, 1.1, profile.dash});
    }
    // Each stretch of points with a reading one line; a point without one leaves a gap.
    LineMark stretch{{}, profile.colour, 1.6, profile.dash};
    for (const ComparedPoint& point : comparison.profile) {
      const std::optional<double>& reading = point.*profile.reading;
      if (!reading) {
        // A gap ends the stretch. Only its points are cleared, so the next one keeps the colour,
        // width and dash. A stretch of a single reading has no length as a line and shows by its
        // dot.
        if (!stretch.points.empty()) marks.lines.push_back(stretch);
        stretch.points.clear();
        continue;
      }
      const ChartPoint at{layout.x((point.fromFt + point.toFt) / 2), layout.y(*reading)};
      stretch.points.push_back(at);
      marks.dots.push_back({at, 2.4, profile.colour});
    }
    // The last stretch has no gap after it to push it.
    if (!stretch.points.empty()) marks.lines.push_back(stretch);

    marks.lines.push_back({{{legendLeft, legendY - 3}, {legendLeft + 22, legendY - 3}},
                           profile.colour,
                           1.6,
                           profile.dash});
    marks.texts.push_back({std::string(profile.name) + " " + isoDateText(survey.date),
                           {legendLeft + 28, legendY},
                           8,
                           black});
    // Each survey takes 26 points of the legend: the first baselines are at 38 and 64, and the
    // closing note starts at 90.
    legendY += 10;
    marks.texts.push_back({"LEVELS " + fileNumberText(survey.maintenancePlanningLevel) + " AND " +
                               fileNumberText(survey.minimumLevel) + ", " +
                               std::string(speedWord(survey.speed)) + " MPH",
                           {legendLeft + 28, legendY},
                           7,
                           textGrey});
    legendY += 16;
  }
  marks.texts.push_back(
      {"LEVEL LINES: MAINTENANCE PLANNING", {legendLeft, legendY}, 6.5, maintenancePlanningLevel});
  marks.texts.push_back({"AND MINIMUM", {legendLeft, legendY + 9}, 6.5, minimumLevel});
  return marks;
}

}  // namespace musurvey

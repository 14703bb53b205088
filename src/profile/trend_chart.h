#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/runway_trend.h"
#include "profile/chart_marks.h"
#include "profile/chart_scale.h"

namespace musurvey {

// An estimated date drawn on its level's line: a ring in the third's colour and the date beside
// it ("~2026-05-01"), in a box of its own inside the plot that no other estimate's date or ring
// overlaps. A date with no such place left is named beside the chart only (no box).
struct EstimateLabel {
  Third third = Third::first;
  ChartPoint at;  // the ring's centre
  std::string text;
  double size = 0;
  std::optional<ChartBox> box;  // the text's baseline is its bottom
};

// Where the trend chart's plot lies, where a day and a margin fall in it, and where its
// estimates stand.
struct TrendChartLayout {
  ChartBox plot;
  AxisRange days;    // days from 1970-01-01
  AxisRange margin;  // Mu above the maintenance-planning level
  std::vector<EstimateLabel> estimates;

  double x(double day) const;
  double y(double mu) const;
};

TrendChartLayout trendChartLayout(const RunwayHistory& history, double width, double height);

// The trend of a runway's thirds: each survey's margin of each third (at the speed of the
// trend) against its date, the fitted lines, the maintenance-planning level (margin 0) and the
// newest survey's minimum level as lines, the estimated dates marked on them; beside the plot
// each third's slope or why it has none.
ChartMarks trendChart(const RunwayHistory& history, double width, double height);

}  // namespace musurvey

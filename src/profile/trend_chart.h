#pragma once

#include "history/runway_trend.h"
#include "profile/chart_marks.h"
#include "profile/chart_scale.h"

namespace musurvey {

// Where the trend chart's plot lies and where a day and a margin fall in it.
struct TrendChartLayout {
  ChartBox plot;
  AxisRange days;    // days from 1970-01-01
  AxisRange margin;  // Mu above the maintenance-planning level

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

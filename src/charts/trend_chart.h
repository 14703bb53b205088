#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/chart_marks.h"
#include "charts/chart_scale.h"
#include "history/runway_trend.h"

namespace musurvey {

// An estimated date drawn on its level's line: a ring in the third's colour and the date beside
// it ("~2026-05-01"), in a box of its own inside the plot that no other estimate's date or ring,
// no level's name and no marked day's name overlaps. A date with no such place left is named
// beside the chart only (no box).
struct EstimateLabel {
  Third third = Third::first;
  ChartPoint at;  // the ring's centre
  std::string text;
  double size = 0;
  std::optional<ChartBox> box;  // the text's baseline is its bottom
};

// A day marked by a line down the plot, named at the plot's top beside the line: the as-of
// date ("AS OF 2026-12-01") or a work of the runway log ("RUBBER REMOVAL").
struct DayLine {
  double x = 0;
  std::string text;
  bool asOf = false;
  std::optional<ChartBox> box;  // of the name, its baseline the bottom; empty: not named
};

// Where the trend chart's plot lies, where a day and a margin fall in it, and where its marked
// days and estimates stand. The days run from the first survey drawn to the later of the newest
// survey, the as-of date and the latest estimated date.
struct TrendChartLayout {
  ChartBox plot;
  AxisRange days;                 // days from 1970-01-01
  AxisRange margin;               // Mu above the maintenance-planning level
  std::vector<DayLine> dayLines;  // the as-of date first, then the works within the plot
  std::vector<EstimateLabel> estimates;

  double x(double day) const;
  double y(double mu) const;
};

TrendChartLayout trendChartLayout(const RunwayHistory& history, double width, double height);

// The trend of a runway's thirds: each survey's margin of each third (at the speed of the
// trend) against its date, the fitted lines over the surveys of their cycles, the
// maintenance-planning level (margin 0) and the newest survey's minimum level as lines, the
// estimated dates marked on them, the as-of date and each logged work as a line down the plot;
// beside the plot each third's slope, or why it has none, and where it stands against the levels.
ChartMarks trendChart(const RunwayHistory& history, double width, double height);

}  // namespace musurvey

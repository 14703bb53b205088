#pragma once

#include "charts/chart_marks.h"
#include "charts/chart_scale.h"
#include "history/survey_comparison.h"

namespace musurvey {

// Where the comparison chart's plot lies, and where a distance and a Mu value fall in it.
struct CompareChartLayout {
  ChartBox plot;
  AxisRange feet;
  AxisRange mu;

  double x(double feet) const;
  double y(double mu) const;
};

CompareChartLayout compareChartLayout(const SurveyComparison& comparison, double width,
                                      double height);

// Both surveys' worst profiles on one plot: at every point the lowest reading obtained of any
// run, before (grey, dashed) and after (blue), a gap where a survey has none; each survey's two
// levels as lines; the legend beside the plot.
ChartMarks compareChart(const SurveyComparison& comparison, double width, double height);

}  // namespace musurvey

#pragma once

#include <cairo.h>

#include "charts/chart_colours.h"
#include "charts/chart_scale.h"
#include "charts/evaluated_survey.h"
#include "drawing/chart_painter.h"
#include "drawing/document_fonts.h"
#include "history/survey_summary.h"

namespace musurvey {

// Where the plot lies on a page of the given size (points), and where a distance and a Mu value
// fall in it; under the plot, one row of flag cells per run.
struct ChartLayout {
  ChartBox plot;
  ChartScale scale;
  double flagRowsTop = 0;
  double flagRowHeight = 0;

  double x(double feet) const;
  double y(double mu) const;
};

ChartLayout chartLayout(const TestDataSet& data, double width, double height);

// The friction profile over the whole of a width x height page (points) whose origin is the
// context's: the title, the plot of every run with the two level lines, the marginal band and
// the flagged intervals tinted (by the highest class of any run there), the axes, each run's
// flags by interval in a row under the plot, and the legend; with a summary, the survey's
// summary in a box under the legend (the survey document's chart page).
void drawProfileChart(cairo_t* context, const EvaluatedSurvey& survey, const DocumentFonts& fonts,
                      double width, double height, const SurveySummary* summary = nullptr);

}  // namespace musurvey

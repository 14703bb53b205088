#pragma once

#include "history/survey_summary.h"
#include "profile/chart_painter.h"

namespace musurvey {

// The survey's summary in a box within `area` (its top and sides; as tall as its lines need):
// the two levels, each third's average with its margin above the maintenance-planning level, the
// lowest average and where it starts, and the flagged length of each class. Returns the box's
// bottom.
double drawSummaryBox(Painter& paint, const SurveySummary& summary, const ChartBox& area);

}  // namespace musurvey

#pragma once

#include "drawing/chart_painter.h"
#include "history/survey_summary.h"

namespace musurvey {

// The survey's summary in a box within `area` (its top and sides; as tall as its lines need):
// the two levels, each third's average with its margin above the maintenance-planning level, the
// lowest average and where it starts, the number of readings outside 0 to 99 when there are any
// (the averages take them as typed), and the flagged length of each class. Returns the box's
// bottom.
double drawSummaryBox(Painter& paint, const SurveySummary& summary, int outsideReadings,
                      const ChartBox& area);

}  // namespace musurvey

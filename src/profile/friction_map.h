#pragma once

#include "history/runway_trend.h"
#include "profile/chart_marks.h"
#include "profile/chart_scale.h"

namespace musurvey {

// Where the friction map's parts lie in a map `width` points wide: one row per survey, the newest
// on top, the distance from the threshold along.
struct FrictionMapLayout {
  double left = 0;  // of the cells; the dates stand left of it
  double right = 0;
  double top = 0;  // of the first (newest) row
  double rowHeight = 0;
  int rows = 0;
  AxisRange feet;

  double x(double feet) const;
  // The top of survey i's row (i in date order, 0 the oldest).
  double rowTop(std::size_t survey) const;
};

// The rows get at most `height` points between them, and at most 14 each.
FrictionMapLayout frictionMapLayout(const RunwayHistory& history, double width, double height);

// The friction map of a runway: each survey's points as cells coloured by the most urgent flag
// of any run there, else by whether its lowest reading is at or above the maintenance-planning
// level, grey where nothing was obtained; its date beside each row, the distances under the map
// and a legend of the six colours. The marks are `width` wide and as tall as they need.
ChartMarks frictionMap(const RunwayHistory& history, double width, double rowsHeight);

}  // namespace musurvey

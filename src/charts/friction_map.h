#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_marks.h"
#include "charts/chart_scale.h"
#include "charts/chart_works.h"
#include "charts/surveys_shown.h"
#include "history/runway_trend.h"

namespace musurvey {

// The surveys of the history that the map shows, the newest `mostSurveysShown`.
std::size_t frictionMapRows(const RunwayHistory& history);

// A work of the runway log between two rows of the map: after the surveys below the line,
// before (or on the day of) those above it. Named right of the map, beside its line.
struct MapWork {
  double y = 0;
  ChartWork work;
  std::optional<ChartBox> box;  // of its name, its baseline the bottom; empty: not named
};

// Where the friction map's parts lie in a map `width` points wide: one row per survey shown, the
// newest on top, the distance from the threshold along; with works within the rows shown, their
// names in a margin right of the cells.
struct FrictionMapLayout {
  double left = 0;  // of the cells; the dates stand left of it
  double right = 0;
  double top = 0;  // of the first (newest) row
  double rowHeight = 0;
  int rows = 0;
  std::size_t firstShown = 0;  // the oldest survey shown, as an index of the history's surveys
  AxisRange feet;
  std::vector<MapWork> works;

  double x(double feet) const;
  // The top of survey i's row (i in date order, 0 the oldest of the history; at least
  // firstShown).
  double rowTop(std::size_t survey) const;
};

// The rows get at most `height` points between them, and at most 14 each.
FrictionMapLayout frictionMapLayout(const RunwayHistory& history, double width, double height);

// The friction map of a runway: each shown survey's points as cells coloured by the most urgent
// flag of any run there, else by whether its lowest reading is at or above the
// maintenance-planning level, grey where nothing was obtained; neighbouring cells of one colour
// are one box, and the white grid between the cells is drawn over them as whole lines. Its date
// beside each row, how many older surveys are not shown, the distances under the map and a
// legend of the six colours; each logged work within the rows shown a marked line between the
// rows, named. The marks are `width` wide and as tall as they need.
ChartMarks frictionMap(const RunwayHistory& history, double width, double rowsHeight);

}  // namespace musurvey

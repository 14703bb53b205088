/*
 * Turns a runway's surveys into a grid of coloured cells, given as marks in points for a renderer
 * to draw. frictionMapLayout first fixes the row height and the distance axis, and frictionMap
 * then places the cells, dates and ticks through it. Surveys arrive oldest first, so the row order
 * is turned round here to put the newest on top.
 */
#include "profile/friction_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "history/history_text.h"

namespace musurvey {
namespace {

using namespace chart_colours;

constexpr double titleHeight = 20;
constexpr double datesWidth = 62;
constexpr double largestRow = 14;

struct LegendEntry {
  MapCell cell;
  const char* text;
};
// Six entries fill two lines of three; a seventh would need a third line, and the height set at
// the end of frictionMap counts two.
constexpr std::array<LegendEntry, 6> legend{
    {{MapCell::immediate, "!! IMMEDIATE ACTION"},
     {MapCell::corrective, "** CORRECTIVE ACTION"},
     {MapCell::marginal, "* MARGINAL"},
     {MapCell::betweenLevels, "BETWEEN THE LEVELS, NOT FLAGGED"},
     {MapCell::abovePlanningLevel, "ABOVE THE PLANNING LEVEL"},
     {MapCell::notObtained, "NOT OBTAINED"}}};

}  // namespace

// Linear from feet to points, and needs feet.high above feet.low. With left 62, right 462 and an
// axis from 0 to 8000, 2000 ft lies at 62 + 0.25 * 400 = 162.
double FrictionMapLayout::x(double at) const {
  return left + (at - feet.low) / (feet.high - feet.low) * (right - left);
}

// With three rows of 14 below a top of 20, survey 2 starts at 20 and survey 0 at 48.
double FrictionMapLayout::rowTop(std::size_t survey) const {
  return top + static_cast<double>(rows - 1 - static_cast<int>(survey)) * rowHeight;
}

FrictionMapLayout frictionMapLayout(const RunwayHistory& history, double width, double height) {
  FrictionMapLayout layout;
  layout.left = datesWidth;
  layout.right = width - 16;  // room for the last distance, centred under its line
  layout.top = titleHeight;
  layout.rows = static_cast<int>(history.surveys.size());
  // Twenty surveys in 100 points get rows of 5, five get the cap of 14. The inner max avoids
  // dividing by zero when there are no surveys.
  layout.rowHeight = std::min(largestRow, height / std::max(layout.rows, 1));
  double low = 0, high = 0;
  bool first = true;
  for (const SurveySummary& survey : history.surveys) {
    // A survey without cells keeps its row but has no say in the axis range.
    if (survey.map.empty()) continue;
    low = first ? survey.fromFt : std::min(low, survey.fromFt);
    high = first ? survey.toFt : std::max(high, survey.toFt);
    first = false;
  }
  // Keeps the span that x divides by above zero; with no cells at all the axis runs from 0 to 500.
  if (!(high > low)) high = low + 500;
  layout.feet.low = low;
  layout.feet.high = high;
  layout.feet.step = niceStep(high - low, 12, 100);
  return layout;
}

ChartMarks frictionMap(const RunwayHistory& history, double width, double rowsHeight) {
  const FrictionMapLayout layout = frictionMapLayout(history, width, rowsHeight);
  ChartMarks marks;
  marks.width = width;
  marks.texts.push_back({"FRICTION MAP, NEWEST SURVEY ON TOP", {0, 12}, 10, black});
  const double rowsBottom = layout.top + layout.rows * layout.rowHeight;
  // Pushed before the cells so that it lies under them and shows white where a survey has none.
  marks.boxes.push_back({{layout.left, layout.top, layout.right, rowsBottom}, white, 0, white});
  // A date beside every row, or beside every few when the rows are too thin for each.
  const int every = std::max(1, static_cast<int>(std::ceil(7.5 / layout.rowHeight)));
  // Rows of 5 points get a date on every second one at size 6; rows of 14 each get one at size 8.
  const double dateSize = std::min(8.0, std::max(layout.rowHeight * 0.8, 6.0));
  for (std::size_t i = 0; i < history.surveys.size(); ++i) {
    const SurveySummary& survey = history.surveys[i];
    const double top = layout.rowTop(i);
    const double bottom = top + layout.rowHeight;
    for (const MapInterval& interval : survey.map) {
      const double left = std::max(layout.x(interval.fromFt), layout.left);
      const double right = std::min(layout.x(interval.toFt), layout.right);
      if (!(right > left)) continue;
      marks.boxes.push_back({{left, top, right, bottom},
                             mapCell[static_cast<std::size_t>(interval.cell)],
                             0.4,
                             white});
    }
    // Counted from the top, so the newest survey keeps its date however many others are left out.
    const int fromTop = layout.rows - 1 - static_cast<int>(i);
    if (fromTop % every == 0) {
      marks.texts.push_back({isoDateOf(survey.survey.date),
                             {layout.left - 5, (top + bottom) / 2 + dateSize * 0.36},
                             dateSize,
                             textGrey,
                             1});
    }
  }
  for (double feet : layout.feet.ticks()) {
    const double x = layout.x(feet);
    marks.lines.push_back({{{x, rowsBottom}, {x, rowsBottom + 4}}, frameGrey, 0.8});
    marks.texts.push_back({tickText(feet), {x, rowsBottom + 13}, 7.5, textGrey, 0.5});
  }
  marks.lines.push_back({{{layout.left, rowsBottom}, {layout.right, rowsBottom}}, frameGrey, 0.8});
  marks.texts.push_back({"DISTANCE FROM THRESHOLD (FT)",
                         {(layout.left + layout.right) / 2, rowsBottom + 25},
                         8,
                         black,
                         0.5});
  // The legend: three entries to a line.
  const double legendTop = rowsBottom + 34;
  const double column = (width - layout.left) / 3;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const double left = layout.left + static_cast<double>(i % 3) * column;
    const double top = legendTop + static_cast<double>(i / 3) * 13;
    marks.boxes.push_back({{left, top, left + 16, top + 9},
                           mapCell[static_cast<std::size_t>(legend[i].cell)],
                           0.5,
                           frameGrey});
    marks.texts.push_back({legend[i].text, {left + 21, top + 7.5}, 7, textGrey});
  }
  // Callers place what follows by this height: a single row of 14 gives 20 + 14 + 34 + 28 = 96.
  marks.height = legendTop + 2 * 13 + 2;
  return marks;
}

}  // namespace musurvey

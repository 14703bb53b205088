#include "charts/friction_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "charts/chart_works.h"
#include "charts/label_placement.h"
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
constexpr std::array<LegendEntry, 6> legend{
    {{MapCell::immediate, "!! IMMEDIATE ACTION"},
     {MapCell::corrective, "** CORRECTIVE ACTION"},
     {MapCell::marginal, "* MARGINAL"},
     {MapCell::betweenLevels, "BETWEEN THE LEVELS, NOT FLAGGED"},
     {MapCell::abovePlanningLevel, "ABOVE THE PLANNING LEVEL"},
     {MapCell::notObtained, "NOT OBTAINED"}}};

constexpr double gridWidth = 0.4;
constexpr double workNameSize = 6.5;
// Right of the cells when works are marked: the longest work's name and a little.
constexpr double worksWidth = 80;

// The works between the rows shown; those before the oldest survey shown (but after a survey
// not shown) or before every survey are left out.
std::vector<MapWork> worksBetweenRows(const RunwayHistory& history,
                                      const FrictionMapLayout& layout) {
  std::vector<MapWork> works;
  for (const ChartWork& work : chartWorks(history)) {
    // The surveys before the work lie under its line.
    const auto before = static_cast<std::size_t>(std::count_if(
        history.surveys.begin(), history.surveys.end(), [&](const SurveySummary& survey) {
          return daysOf(survey.survey.date) < daysOf(work.date);
        }));
    if (before == 0 || before < layout.firstShown) continue;
    const double y =
        layout.top + static_cast<double>(history.surveys.size() - before) * layout.rowHeight;
    works.push_back({y, work, std::nullopt});
  }
  return works;
}

// A place for each work's name in the margin right of the cells, beside its line.
void nameWorks(FrictionMapLayout& layout, double width) {
  std::vector<LabelToPlace> names;
  for (const MapWork& work : layout.works) {
    const double nameWidth = work.work.nameEms * workNameSize;
    names.push_back({{layout.right + 3 + nameWidth / 2, work.y}, 0, nameWidth, 0.8 * workNameSize});
  }
  const ChartBox margin{layout.right + 1.5, layout.top - 10, width,
                        layout.top + layout.rows * layout.rowHeight + 2};
  const std::vector<std::optional<ChartBox>> boxes = placedLabels(names, margin);
  for (std::size_t i = 0; i < layout.works.size(); ++i) layout.works[i].box = boxes[i];
}

void addWork(ChartMarks& marks, const FrictionMapLayout& layout, const MapWork& work) {
  marks.lines.push_back(
      {{{layout.left, work.y}, {layout.right, work.y}}, chart_colours::work, 1.4});
  marks.dots.push_back({{layout.left, work.y}, 2, chart_colours::work});
  if (work.box) {
    marks.texts.push_back(
        {work.work.name, {work.box->left, work.box->bottom}, workNameSize, chart_colours::work});
  }
}

// The cells of a row as boxes: neighbouring intervals of one colour joined into one.
std::vector<MapInterval> joinedCells(const std::vector<MapInterval>& map) {
  std::vector<MapInterval> joined;
  for (const MapInterval& interval : map) {
    if (!joined.empty() && joined.back().cell == interval.cell &&
        interval.fromFt <= joined.back().toFt) {
      joined.back().toFt = std::max(joined.back().toFt, interval.toFt);
    } else {
      joined.push_back(interval);
    }
  }
  return joined;
}

// The white lines between the cells, as the cells' own frames drew them: one across the map at
// the top of every row and under the last, and one down at every edge of a cell, as long as the
// rows one under the other have that edge.
void addGrid(ChartMarks& marks, const RunwayHistory& history, const FrictionMapLayout& layout) {
  const double bottom = layout.top + layout.rows * layout.rowHeight;
  for (int row = 0; row <= layout.rows; ++row) {
    const double y = layout.top + row * layout.rowHeight;
    marks.lines.push_back({{{layout.left, y}, {layout.right, y}}, white, gridWidth});
  }
  std::map<double, double> open;  // an edge's x, and the top of the first row that has it
  const auto closeAt = [&](auto edge, double y) {
    marks.lines.push_back({{{edge->first, edge->second}, {edge->first, y}}, white, gridWidth});
    return open.erase(edge);
  };
  for (std::size_t i = history.surveys.size(); i-- > layout.firstShown;) {
    const double top = layout.rowTop(i);
    std::vector<double> edges;
    for (const MapInterval& interval : history.surveys[i].map) {
      for (double feet : {interval.fromFt, interval.toFt}) {
        const double x = layout.x(feet);
        if (x >= layout.left && x <= layout.right) edges.push_back(x);
      }
    }
    std::sort(edges.begin(), edges.end());
    for (auto edge = open.begin(); edge != open.end();) {
      edge = std::binary_search(edges.begin(), edges.end(), edge->first) ? std::next(edge)
                                                                         : closeAt(edge, top);
    }
    for (double x : edges) open.emplace(x, top);
  }
  while (!open.empty()) closeAt(open.begin(), bottom);
}

}  // namespace

std::size_t frictionMapRows(const RunwayHistory& history) {
  return history.surveys.size() - firstSurveyShown(history);
}

double FrictionMapLayout::x(double at) const {
  return left + (at - feet.low) / (feet.high - feet.low) * (right - left);
}

double FrictionMapLayout::rowTop(std::size_t survey) const {
  return top + static_cast<double>(rows - 1 - static_cast<int>(survey - firstShown)) * rowHeight;
}

FrictionMapLayout frictionMapLayout(const RunwayHistory& history, double width, double height) {
  FrictionMapLayout layout;
  layout.left = datesWidth;
  layout.right = width - 16;  // room for the last distance, centred under its line
  layout.top = titleHeight;
  layout.rows = static_cast<int>(frictionMapRows(history));
  layout.firstShown = firstSurveyShown(history);
  layout.rowHeight = std::min(largestRow, height / std::max(layout.rows, 1));
  double low = 0, high = 0;
  bool first = true;
  for (std::size_t i = layout.firstShown; i < history.surveys.size(); ++i) {
    const SurveySummary& survey = history.surveys[i];
    if (survey.map.empty()) continue;
    low = first ? survey.fromFt : std::min(low, survey.fromFt);
    high = first ? survey.toFt : std::max(high, survey.toFt);
    first = false;
  }
  if (!(high > low)) high = low + 500;
  layout.feet.low = low;
  layout.feet.high = high;
  layout.feet.step = niceStep(high - low, 12, 100);
  layout.works = worksBetweenRows(history, layout);
  if (!layout.works.empty()) {
    layout.right = width - worksWidth;
    nameWorks(layout, width);
  }
  return layout;
}

ChartMarks frictionMap(const RunwayHistory& history, double width, double rowsHeight) {
  const FrictionMapLayout layout = frictionMapLayout(history, width, rowsHeight);
  ChartMarks marks;
  marks.width = width;
  marks.texts.push_back({"FRICTION MAP, NEWEST SURVEY ON TOP", {0, 12}, 10, black});
  if (layout.firstShown > 0) {
    marks.texts.push_back({notShownText(history), {layout.right, 12}, 8, textGrey, 1});
  }
  const double rowsBottom = layout.top + layout.rows * layout.rowHeight;
  marks.boxes.push_back({{layout.left, layout.top, layout.right, rowsBottom}, white, 0, white});
  // A date beside every row, or beside every few when the rows are too thin for each.
  const int every = std::max(1, static_cast<int>(std::ceil(7.5 / layout.rowHeight)));
  const double dateSize = std::min(8.0, std::max(layout.rowHeight * 0.8, 6.0));
  for (std::size_t i = layout.firstShown; i < history.surveys.size(); ++i) {
    const SurveySummary& survey = history.surveys[i];
    const double top = layout.rowTop(i);
    const double bottom = top + layout.rowHeight;
    for (const MapInterval& interval : joinedCells(survey.map)) {
      const double left = std::max(layout.x(interval.fromFt), layout.left);
      const double right = std::min(layout.x(interval.toFt), layout.right);
      if (!(right > left)) continue;
      marks.boxes.push_back(
          {{left, top, right, bottom}, mapCell[static_cast<std::size_t>(interval.cell)], 0, white});
    }
    const int fromTop = static_cast<int>(history.surveys.size() - 1 - i);
    if (fromTop % every == 0) {
      marks.texts.push_back({isoDateText(survey.survey.date),
                             {layout.left - 5, (top + bottom) / 2 + dateSize * 0.36},
                             dateSize,
                             textGrey,
                             1});
    }
  }
  addGrid(marks, history, layout);
  for (const MapWork& work : layout.works) addWork(marks, layout, work);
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
  // The legend: three entries to a line, across the whole width (the longest entry needs more
  // than a third of the cells' width).
  const double legendTop = rowsBottom + 34;
  const double column = width / 3;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const double left = static_cast<double>(i % 3) * column;
    const double top = legendTop + static_cast<double>(i / 3) * 13;
    marks.boxes.push_back({{left, top, left + 16, top + 9},
                           mapCell[static_cast<std::size_t>(legend[i].cell)],
                           0.5,
                           frameGrey});
    marks.texts.push_back({legend[i].text, {left + 21, top + 7.5}, 7, textGrey});
  }
  marks.height = legendTop + 2 * 13 + 2;
  return marks;
}

}  // namespace musurvey

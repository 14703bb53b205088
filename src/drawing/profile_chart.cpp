#include "drawing/profile_chart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/summary_box.h"
#include "evaluation/evaluation_summary.h"
#include "text/cp437.h"
#include "text/number_forms.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

using namespace chart_colours;

constexpr const char* flagMeanings[4] = {"", "MARGINAL", "CORRECTIVE ACTION", "IMMEDIATE ACTION"};

std::string withoutBlanks(const std::string& text) {
  return std::string(trimmed(text, " "));
}

// A value as the report writes it, without its sign blank.
std::string valueText(float value) {
  return withoutBlanks(numberText(value));
}

std::string runLabel(const TestDataSet& data, int run) {
  if (data.testType == TestType::single) return "SINGLE TEST RUN";
  const std::string label = withoutBlanks(cp437::toUtf8(data.runLabel[run]));
  return label.empty() ? "RUN " + std::to_string(run) : label;
}

// The highest flag class of any run at each interval.
std::vector<int> highestFlags(const TestDataSet& data) {
  std::vector<int> highest(static_cast<std::size_t>(reportedIntervals(data)) + 1, 0);
  for (int r = 1; r <= reportedRuns(data); ++r) {
    for (int p = 1; p <= reportedIntervals(data); ++p) {
      highest[static_cast<std::size_t>(p)] =
          std::max(highest[static_cast<std::size_t>(p)], flagClass(data, r, p));
    }
  }
  return highest;
}

// No text of the chart comes closer to the page's edge than this (units).
constexpr double pageMargin = 12;

// The title: airport, runway and date; under it the device, speed and interval. A long airport
// or runway is set smaller and, when even that is too wide, cut with an ellipsis; the date and
// the words around the names always stand whole.
void drawTitle(Painter& paint, const EvaluatedSurvey& survey, double width) {
  const double u = paint.unit();
  const double room = width - 2 * pageMargin * u;
  const SessionSettings& settings = survey.settings;
  const TestDataSet& data = survey.data;
  std::string airport = cp437::toUtf8(settings.airportName);
  std::string runway = cp437::toUtf8(data.runway);
  const std::string dated = "   " + survey.date;
  auto firstLine = [&] {
    return airport + (airport.empty() ? "" : "   ") + "RUNWAY " + runway + dated;
  };
  constexpr double titleSize = 15;
  constexpr double smallestTitle = 10;
  std::string first = paint.fitted(firstLine(), room, titleSize, smallestTitle);
  if (first != firstLine()) {
    // At the smallest size: the runway gets up to a third of the line, the airport what is left.
    paint.font(smallestTitle);
    const double fixed =
        paint.textWidth((airport.empty() ? "" : "   ") + std::string("RUNWAY ") + dated);
    runway = paint.fitted(runway, std::max(room - fixed, 0.0) / 3, smallestTitle, smallestTitle);
    airport =
        paint.fitted(airport, room - fixed - paint.textWidth(runway), smallestTitle, smallestTitle);
    first = firstLine();
    paint.font(smallestTitle);
  }
  paint.text(first, width / 2, 40 * u, black, 0.5);
  std::string device = cp437::toUtf8(settings.deviceName);
  const std::string speed = std::string(speedWord(data.speed)) + " MPH   " +
                            valueText(settings.averagingInterval) + "-FOOT INTERVALS";
  auto secondLine = [&] { return device + (device.empty() ? "" : "   ") + speed; };
  constexpr double smallestSecond = 7;
  std::string second = paint.fitted(secondLine(), room, 10.5, smallestSecond);
  if (second != secondLine()) {
    paint.font(smallestSecond);
    device = paint.fitted(device, std::max(room - paint.textWidth("   " + speed), 0.0),
                          smallestSecond, smallestSecond);
    second = secondLine();
    paint.font(smallestSecond);
  }
  paint.text(second, width / 2, 58 * u, textGrey, 0.5);
}

void drawFlagBands(Painter& paint, const ChartLayout& layout, const TestDataSet& data) {
  const std::vector<int> highest = highestFlags(data);
  std::array<std::vector<ChartBox>, 4> bandsByClass;
  for (int p = 1; p <= reportedIntervals(data); ++p) {
    const double left = std::max(layout.x(data.intervalStart[p]), layout.plot.left);
    const double right = std::min(layout.x(data.intervalEnd[p]), layout.plot.right);
    if (!(right > left)) continue;
    bandsByClass[static_cast<std::size_t>(highest[static_cast<std::size_t>(p)])].push_back(
        {left, layout.plot.top, right, layout.plot.bottom});
  }
  for (std::size_t rank = 1; rank < bandsByClass.size(); ++rank) {
    paint.fill(bandsByClass[rank], chart_colours::flagBand[rank]);
  }
}

// Where the flags call an average marginal: from the minimum level (below it an interval is
// "**") to 3 above the maintenance-planning level (a 1000-foot mean below that is "*").
struct MarginalBand {
  double low;
  double high;
};

MarginalBand marginalBandOf(const TestDataSet& data) {
  const double low = data.minimumLevel;
  return {low, std::max(low, static_cast<double>(data.maintenancePlanningLevel)) + 3};
}

void fillMarginalBand(Painter& paint, const ChartBox& box) {
  cairo_t* context = paint.context();
  const Rgb& colour = marginalBand;
  cairo_set_source_rgba(context, colour.red, colour.green, colour.blue, marginalBandOpacity);
  cairo_rectangle(context, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_fill(context);
}

void drawMarginalBand(Painter& paint, const ChartLayout& layout, const TestDataSet& data) {
  const MarginalBand band = marginalBandOf(data);
  const double top = std::max(layout.y(band.high), layout.plot.top);
  const double bottom = std::min(layout.y(band.low), layout.plot.bottom);
  if (!(bottom > top)) return;
  fillMarginalBand(paint, {layout.plot.left, top, layout.plot.right, bottom});
}

// Under the plot, a row of cells for each run, one cell per interval: the flag's class in the
// tint of its class, so that each run's bad stretches can be read off under its distances.
void drawFlagRows(Painter& paint, const ChartLayout& layout, const TestDataSet& data) {
  const double u = paint.unit();
  std::array<std::vector<ChartBox>, 4> cellsByClass;
  std::vector<ChartBox> cells;
  paint.font(7);
  for (int r = 1; r <= reportedRuns(data); ++r) {
    const double top = layout.flagRowsTop + (r - 1) * layout.flagRowHeight;
    const double bottom = top + layout.flagRowHeight;
    const double labelRight = layout.plot.left - 7 * u;
    const std::string label =
        paint.fitted(data.testType == TestType::single ? "FLAGS" : runLabel(data, r),
                     labelRight - pageMargin * u, 7, 5);
    paint.text(label, labelRight, bottom - 2.6 * u, textGrey, 1);
    paint.font(7);
    for (int p = 1; p <= reportedIntervals(data); ++p) {
      const double left = std::max(layout.x(data.intervalStart[p]), layout.plot.left);
      const double right = std::min(layout.x(data.intervalEnd[p]), layout.plot.right);
      if (!(right > left)) continue;
      cellsByClass[static_cast<std::size_t>(flagClass(data, r, p))].push_back(
          {left, top, right, bottom});
      cells.push_back({left, top, right, bottom});
    }
  }
  // Each class's cells as one shape, then every outline as one, then the texts.
  for (std::size_t rank = 1; rank < cellsByClass.size(); ++rank) {
    paint.fill(cellsByClass[rank], chart_colours::flagCell[rank]);
  }
  paint.outline(cells, gridGrey, 0.5);
  for (std::size_t rank = 1; rank < cellsByClass.size(); ++rank) {
    for (const ChartBox& cell : cellsByClass[rank]) {
      paint.text(std::string(flagText(static_cast<Flag>(rank))), (cell.left + cell.right) / 2,
                 cell.bottom - 2.6 * u, textGrey, 0.5);
    }
  }
}

void drawGrid(Painter& paint, const ChartLayout& layout) {
  const ChartBox& plot = layout.plot;
  const double u = paint.unit();
  paint.font(9);
  for (double feet : layout.scale.feet.ticks()) {
    const double x = layout.x(feet);
    paint.line(x, plot.top, x, plot.bottom, gridGrey, 0.5);
    paint.line(x, plot.bottom, x, plot.bottom + 4 * u, frameGrey, 0.8);
    paint.text(tickText(feet), x, plot.bottom + 15 * u, textGrey, 0.5);
  }
  for (double mu : layout.scale.mu.ticks()) {
    const double y = layout.y(mu);
    paint.line(plot.left, y, plot.right, y, gridGrey, 0.5);
    paint.line(plot.left - 4 * u, y, plot.left, y, frameGrey, 0.8);
    paint.text(tickText(mu), plot.left - 7 * u, y + 3.2 * u, textGrey, 1);
  }
  paint.font(10);
  paint.text("DISTANCE FROM THRESHOLD (FT)", (plot.left + plot.right) / 2, plot.bottom + 32 * u,
             black, 0.5);
  paint.text("MU", plot.left - 7 * u, plot.top - 8 * u, black, 1);
}

struct Level {
  float value;
  const char* name;
  Rgb colour;
};

std::array<Level, 2> levelsOf(const TestDataSet& data) {
  return {{{data.maintenancePlanningLevel, "MAINTENANCE PLANNING",
            chart_colours::maintenancePlanningLevel},
           {data.minimumLevel, "MINIMUM", chart_colours::minimumLevel}}};
}

bool withinPlot(const ChartLayout& layout, double y) {
  return y >= layout.plot.top && y <= layout.plot.bottom;
}

void drawLevelLine(Painter& paint, const ChartLayout& layout, const Level& level) {
  const double y = layout.y(level.value);
  if (withinPlot(layout, y)) {
    paint.line(layout.plot.left, y, layout.plot.right, y, level.colour, 1.6);
  }
}

// The level's name and value at the right of its line, over the runs' lines: above the line,
// or below it when `below`.
void drawLevelLabel(Painter& paint, const ChartLayout& layout, const Level& level, bool below) {
  const double y = layout.y(level.value);
  if (!withinPlot(layout, y)) return;
  const std::string label = std::string(level.name) + " " + valueText(level.value);
  paint.font(8.5);
  const double u = paint.unit();
  const double x = layout.plot.right - 4 * u;
  const double top = below ? y + 1.5 * u : y - 11.5 * u;
  paint.fill({x - paint.textWidth(label) - 2 * u, top, x + 2 * u, top + 10 * u}, {1, 1, 1});
  paint.text(label, x, top + 7.5 * u, level.colour, 1);
}

// Both labels above their lines, unless the lines stand so close (a scale stretched by a reading
// far outside 0 to 100) that the minimum's would run into the planning level's: then the minimum's
// goes below its line.
void drawLevelLabels(Painter& paint, const ChartLayout& layout,
                     const std::array<Level, 2>& levels) {
  const Level& planning = levels[0];
  const Level& minimum = levels[1];
  const double gap = layout.y(minimum.value) - layout.y(planning.value);
  drawLevelLabel(paint, layout, planning, false);
  drawLevelLabel(paint, layout, minimum, gap < 10 * paint.unit());
}

// The readings of a run joined interval by interval; a reading of 0 leaves a gap on both sides.
void drawRun(cairo_t* context, Painter& paint, const ChartLayout& layout, const TestDataSet& data,
             int run) {
  const int last = reportedIntervals(data);
  cairo_save(context);
  cairo_rectangle(context, layout.plot.left, layout.plot.top, layout.plot.right - layout.plot.left,
                  layout.plot.bottom - layout.plot.top);
  cairo_clip(context);
  cairo_new_path(context);
  // Each stretch of readings one line, so that its dashes and corners run on unbroken.
  bool inStretch = false;
  for (int p = 1; p <= last; ++p) {
    const bool drawn = isDrawnReading(data.reading[run][p]);
    if (drawn) {
      const double x = layout.x(readingFeet(data, p));
      const double y = layout.y(data.reading[run][p]);
      if (inStretch) {
        cairo_line_to(context, x, y);
      } else {
        cairo_move_to(context, x, y);
      }
    }
    inStretch = drawn;
  }
  setColour(context, chart_colours::run[static_cast<std::size_t>(run - 1)]);
  cairo_set_line_width(context, 1.5 * paint.unit());
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  paint.dashes(run);
  cairo_stroke(context);
  std::vector<Painter::Point> readings;
  for (int p = 1; p <= last; ++p) {
    if (!isDrawnReading(data.reading[run][p])) continue;
    readings.push_back({layout.x(readingFeet(data, p)), layout.y(data.reading[run][p])});
  }
  paint.markers(run, readings);
  cairo_restore(context);
}

// The legend in the column right of the plot; returns where it ends.
double drawLegend(cairo_t* context, Painter& paint, const ChartLayout& layout,
                  const TestDataSet& data, double width) {
  const double u = paint.unit();
  const double left = layout.plot.right + 16 * u;
  double y = layout.plot.top + 4 * u;
  paint.font(9.5);
  paint.text("RUNS", left, y, black);
  y += 16 * u;
  paint.font(9);
  for (int r = 1; r <= reportedRuns(data); ++r) {
    const Rgb& colour = chart_colours::run[static_cast<std::size_t>(r - 1)];
    setColour(context, colour);
    cairo_set_line_width(context, 1.5 * u);
    paint.dashes(r);
    cairo_move_to(context, left, y - 3 * u);
    cairo_line_to(context, left + 30 * u, y - 3 * u);
    cairo_stroke(context);
    paint.markers(r, {{left + 15 * u, y - 3 * u}});
    const double labelLeft = left + 36 * u;
    paint.text(paint.fitted(runLabel(data, r), width - pageMargin * u - labelLeft, 9, 6), labelLeft,
               y, textGrey);
    paint.font(9);
    y += 15 * u;
  }
  y += 10 * u;
  paint.font(9.5);
  paint.text("FLAGS", left, y, black);
  y += 16 * u;
  // Every label within the column, set smaller where a paper's column is narrower.
  const double labelLeft = left + 36 * u;
  const double labelRoom = width - pageMargin * u - labelLeft;
  for (int rank = 3; rank >= 1; --rank) {
    paint.fill({left, y - 9 * u, left + 30 * u, y + 2 * u},
               chart_colours::flagCell[static_cast<std::size_t>(rank)]);
    paint.font(8);
    paint.text(std::string(flagText(static_cast<Flag>(rank))), left + 15 * u, y - 1 * u, textGrey,
               0.5);
    paint.text(paint.fitted(flagMeanings[rank], labelRoom, 8, 5.5), labelLeft, y - 1 * u, textGrey);
    y += 15 * u;
  }
  // The band is where a "*" can be given: an average from the minimum level up, or a 1000-foot
  // mean up to 3 above the maintenance-planning level; the words say so, since the band reaches
  // past the planning line.
  const MarginalBand band = marginalBandOf(data);
  fillMarginalBand(paint, {left, y - 9 * u, left + 30 * u, y + 2 * u});
  paint.text(paint.fitted("MARGINAL BAND (*)", labelRoom, 8, 5.5), labelLeft, y - 1 * u, textGrey);
  const double noteRoom = width - pageMargin * u - left;
  for (const std::string& note :
       {valueText(static_cast<float>(band.low)) + " TO " +
            valueText(static_cast<float>(band.high)) + " MU, WHERE * CAN BE GIVEN:",
        std::string("FROM THE MINIMUM LEVEL"), std::string("TO 3 ABOVE THE PLANNING LEVEL")}) {
    y += 9 * u;
    paint.text(paint.fitted(note, noteRoom, 6.5, 5), left, y + 1 * u, textGrey);
  }
  return y + 3 * u;
}

}  // namespace

double ChartLayout::x(double feet) const {
  const AxisRange& range = scale.feet;
  return plot.left + (feet - range.low) / (range.high - range.low) * (plot.right - plot.left);
}

double ChartLayout::y(double mu) const {
  const AxisRange& range = scale.mu;
  return plot.bottom - (mu - range.low) / (range.high - range.low) * (plot.bottom - plot.top);
}

ChartLayout chartLayout(const TestDataSet& data, double width, double height) {
  const double u = unitOf(width, height);
  ChartLayout layout;
  layout.scale = chartScale(data);
  layout.flagRowHeight = (reportedRuns(data) > 1 ? 10 : 12) * u;
  layout.flagRowsTop = height - 24 * u - reportedRuns(data) * layout.flagRowHeight;
  layout.plot = {66 * u, 84 * u, width - 150 * u, layout.flagRowsTop - 44 * u};
  return layout;
}

void drawProfileChart(cairo_t* context, const EvaluatedSurvey& survey, const DocumentFonts& fonts,
                      double width, double height, const SurveySummary* summary) {
  const TestDataSet& data = survey.data;
  const ChartLayout layout = chartLayout(data, width, height);
  Painter paint(context, fonts, unitOf(width, height));
  cairo_save(context);
  paint.fill({0, 0, width, height}, {1, 1, 1});
  drawTitle(paint, survey, width);
  drawFlagBands(paint, layout, data);
  drawMarginalBand(paint, layout, data);
  drawGrid(paint, layout);
  for (const Level& level : levelsOf(data)) drawLevelLine(paint, layout, level);
  for (int r = 1; r <= reportedRuns(data); ++r) drawRun(context, paint, layout, data, r);
  drawLevelLabels(paint, layout, levelsOf(data));
  paint.solid();
  const ChartBox& plot = layout.plot;
  setColour(context, frameGrey);
  cairo_set_line_width(context, 0.8 * paint.unit());
  cairo_rectangle(context, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
  cairo_stroke(context);
  drawFlagRows(paint, layout, data);
  if (reportedRuns(data) == 0 || reportedIntervals(data) == 0) {
    paint.font(12);
    paint.text("NO READINGS", (plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2, textGrey,
               0.5);
  }
  const double legendBottom = drawLegend(context, paint, layout, data, width);
  // The box at one place for every survey, under the legend of the most runs.
  if (summary != nullptr) {
    const double u = paint.unit();
    const auto outside =
        summarizeEvaluation(data, survey.settings.averagingInterval).outsideReadings;
    drawSummaryBox(paint, *summary, static_cast<int>(outside.size()),
                   {layout.plot.right + 12 * u, std::max(legendBottom, 372 * u) + 12 * u,
                    width - pageMargin * u, height - pageMargin * u});
  }
  cairo_restore(context);
}

}  // namespace musurvey

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "charts/chart_colours.h"
#include "charts/chart_geometry.h"

namespace musurvey {

// A chart as the marks it is made of, in points from its top left corner, so that one layout
// is drawn by cairo (PDF, SVG and PNG files) and written as SVG text for a web page, where its
// texts stay text. Lengths are in points.
struct BoxMark {
  ChartBox box;
  Rgb fill;
  double outline = 0;  // the width of a frame in `stroke`, 0 for none
  Rgb stroke;
};

struct LineMark {
  std::vector<ChartPoint> points;  // joined in order
  Rgb colour;
  double width = 1;
  double dash = 0;  // the length of a dash and of the gap after it, 0 for a solid line
};

struct DotMark {
  ChartPoint at;
  double radius = 0;
  Rgb fill;
};

struct TextMark {
  std::string text;  // UTF-8
  ChartPoint at;     // the start of the baseline, or its middle or end by `align`
  double size = 0;
  Rgb colour;
  double align = 0;  // 0 left, 0.5 centred, 1 right-aligned
};

struct ChartMarks {
  double width = 0;
  double height = 0;
  // Drawn in this order: boxes, lines, dots, texts.
  std::vector<BoxMark> boxes;
  std::vector<LineMark> lines;
  std::vector<DotMark> dots;
  std::vector<TextMark> texts;
};

// The marks a plot starts from: its size, its title at the top left and the plot's frame.
inline ChartMarks framedPlot(double width, double height, std::string title, const ChartBox& plot) {
  ChartMarks marks;
  marks.width = width;
  marks.height = height;
  marks.texts.push_back({std::move(title), {0, 12}, 10, chart_colours::black});
  marks.boxes.push_back({plot, chart_colours::white, 0.8, chart_colours::frameGrey});
  return marks;
}

// A grid line across the plot at the height y, its value named left of the plot.
inline void addHorizontalGridLine(ChartMarks& marks, const ChartBox& plot, double y,
                                  std::string value) {
  marks.lines.push_back({{{plot.left, y}, {plot.right, y}}, chart_colours::gridGrey, 0.5});
  marks.texts.push_back(
      {std::move(value), {plot.left - 4, y + 2.8}, 7.5, chart_colours::textGrey, 1});
}

// A grid line down the plot at x, its value named below the plot.
inline void addVerticalGridLine(ChartMarks& marks, const ChartBox& plot, double x,
                                std::string value) {
  marks.lines.push_back({{{x, plot.top}, {x, plot.bottom}}, chart_colours::gridGrey, 0.5});
  marks.texts.push_back(
      {std::move(value), {x, plot.bottom + 11}, 7.5, chart_colours::textGrey, 0.5});
}

}  // namespace musurvey

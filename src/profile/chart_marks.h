#pragma once

#include <string>
#include <vector>

#include "profile/chart_colours.h"
#include "profile/chart_geometry.h"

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

}  // namespace musurvey

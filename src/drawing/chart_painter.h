#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "charts/chart_colours.h"
#include "charts/chart_geometry.h"
#include "drawing/document_fonts.h"

namespace musurvey {

// Every length of a chart is a multiple of the unit, one point on a Letter page turned on its
// side (612 points high), so that the chart keeps its proportions on any page.
double unitOf(double width, double height);

// The drawing primitives of the charts on one cairo context: texts in DejaVu Sans, boxes, lines,
// and each run's dash pattern and marker. Sizes and widths are in units, positions in points.
class Painter {
 public:
  Painter(cairo_t* context, const DocumentFonts& fonts, double unit)
      : context_(context), fonts_(fonts), unit_(unit) {}

  double unit() const { return unit_; }
  cairo_t* context() const { return context_; }

  void font(double size);
  double textWidth(const std::string& text);
  // A text whose baseline starts at (x, y); `align` 0 for left, 0.5 centred, 1 right-aligned.
  void text(const std::string& text, double x, double y, const Rgb& colour, double align = 0);
  // The text in the font `size` or smaller, down to `smallest`, so that it is at most `width`
  // points wide; cut at a character with an ellipsis when even the smallest is too wide. Leaves
  // the font at the size chosen.
  std::string fitted(const std::string& text, double width, double size, double smallest);

  void fill(const ChartBox& box, const Rgb& colour);
  void fill(const std::vector<ChartBox>& boxes, const Rgb& colour);
  void outline(const std::vector<ChartBox>& boxes, const Rgb& colour, double width);
  void line(double x1, double y1, double x2, double y2, const Rgb& colour, double width);

  // Run r's dash pattern for the next strokes (none for run 1, a solid line); `solid` ends it.
  void dashes(int run);
  void solid();

  struct Point {
    double x;
    double y;
  };

  // The run's marker at every point, drawn as one shape so that a document holds one drawing
  // operation per run, not one per reading.
  void markers(int run, const std::vector<Point>& at);

 private:
  void rectangle(const ChartBox& box);

  cairo_t* context_;
  const DocumentFonts& fonts_;
  double unit_;
};

void setColour(cairo_t* context, const Rgb& colour);

}  // namespace musurvey

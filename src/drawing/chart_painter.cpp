/*
 * Draws texts, boxes, lines and run markers on one cairo context, whose state the calls share.
 * font() sets the face and size that textWidth() and text() then use, and dashes() holds for later
 * strokes until solid() or markers() ends it. Sizes and widths are multiplied by the unit, while
 * positions go to cairo as given. A run number from 1 to 11 picks the dash pattern, marker and
 * colour.
 */
#include "drawing/chart_painter.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <numbers>

namespace musurvey {
namespace {

// The dash pattern of each run in units (none for run 1, a solid line).
struct Dashes {
  int count;
  // Drawn and blank lengths in turn, of which only the first `count` are used.
  double lengths[6];
};
constexpr std::array<Dashes, 11> runDashes{{{0, {}},
                                            {2, {6, 3}},
                                            {2, {1.5, 2.5}},
                                            {4, {8, 3, 1.5, 3}},
                                            {2, {12, 4}},
                                            {6, {5, 2, 1.5, 2, 1.5, 2}},
                                            {2, {3, 3}},
                                            {4, {10, 3, 3, 3}},
                                            {4, {4, 2, 4, 6}},
                                            {2, {2, 5}},
                                            {6, {8, 2, 2, 2, 2, 2}}}};

enum class Shape { circle, square, triangleUp, diamond, triangleDown, cross, plus };
struct Marker {
  Shape shape;
  bool filled;
};
// Runs 8 to 11 reuse the shapes of runs 1 to 4 as rings. For the cross and the plus `filled` has
// no effect, since markers() strokes them.
constexpr std::array<Marker, 11> runMarkers{{{Shape::circle, true},
                                             {Shape::square, true},
                                             {Shape::triangleUp, true},
                                             {Shape::diamond, true},
                                             {Shape::triangleDown, true},
                                             {Shape::cross, false},
                                             {Shape::plus, false},
                                             {Shape::circle, false},
                                             {Shape::square, false},
                                             {Shape::triangleUp, false},
                                             {Shape::diamond, false}}};

struct Corner {
  double x;
  double y;
};

void polygon(cairo_t* context, std::initializer_list<Corner> corners) {
  bool first = true;
  for (const Corner& corner : corners) {
    if (first) {
      cairo_move_to(context, corner.x, corner.y);
    } else {
      cairo_line_to(context, corner.x, corner.y);
    }
    first = false;
  }
  cairo_close_path(context);
}

// Adds the shape to the current path without painting it, so many can be painted at once. Since y
// grows downwards, the tip of triangleUp is at the smaller y.
void traceShape(cairo_t* context, Shape shape, double x, double y, double r) {
  switch (shape) {
    case Shape::circle:
      // Without a new sub-path cairo would join the previous point to the start of the arc with a
      // line.
      cairo_new_sub_path(context);
      cairo_arc(context, x, y, r, 0, 2 * std::numbers::pi);
      break;
    case Shape::square:
      cairo_rectangle(context, x - r * 0.85, y - r * 0.85, r * 1.7, r * 1.7);
      break;
    case Shape::triangleUp:
      polygon(context, {{x, y - r * 1.15}, {x + r, y + r * 0.7}, {x - r, y + r * 0.7}});
      break;
    case Shape::diamond:
      polygon(context, {{x, y - r * 1.2}, {x + r, y}, {x, y + r * 1.2}, {x - r, y}});
      break;
    case Shape::triangleDown:
      polygon(context, {{x, y + r * 1.15}, {x + r, y - r * 0.7}, {x - r, y - r * 0.7}});
      break;
    case Shape::cross:
      cairo_move_to(context, x - r, y - r);
      cairo_line_to(context, x + r, y + r);
      cairo_move_to(context, x - r, y + r);
      cairo_line_to(context, x + r, y - r);
      break;
    case Shape::plus:
      cairo_move_to(context, x - r * 1.2, y);
      cairo_line_to(context, x + r * 1.2, y);
      cairo_move_to(context, x, y - r * 1.2);
      cairo_line_to(context, x, y + r * 1.2);
      break;
  }
}

// The inner triangle has smaller factors than the outer one, which keeps its edge broad: at unit 1
// the bases lie at 3.4 * 0.7 = 2.38 and 2.1 * 0.55 = 1.155 below the centre, an edge of 1.225. The
// outer factor would leave 0.91.
void traceRingInside(cairo_t* context, Shape shape, double x, double y, double r) {
  switch (shape) {
    case Shape::square:
      cairo_rectangle(context, x - r * 0.85, y - r * 0.85, r * 1.7, r * 1.7);
      break;
    case Shape::triangleUp:
      polygon(context,
              {{x, y - r * 1.0}, {x + r * 0.8, y + r * 0.55}, {x - r * 0.8, y + r * 0.55}});
      break;
    case Shape::diamond:
      polygon(context, {{x, y - r * 1.2}, {x + r, y}, {x, y + r * 1.2}, {x - r, y}});
      break;
    default:
      cairo_new_sub_path(context);
      cairo_arc(context, x, y, r, 0, 2 * std::numbers::pi);
      break;
  }
}

}  // namespace

double unitOf(double width, double height) {
  // The smaller ratio lets the chart fit both ways: 792 by 612 gives 1, the same page upright
  // min(0.77, 1.29) = 0.77.
  return std::min(width / 792, height / 612);
}

void setColour(cairo_t* context, const Rgb& colour) {
  cairo_set_source_rgb(context, colour.red, colour.green, colour.blue);
}

void Painter::font(double size) {
  cairo_set_font_face(context_, fonts_.sans.get());
  cairo_set_font_size(context_, size * unit_);
}

double Painter::textWidth(const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(context_, text.c_str(), &extents);
  // The advance, unlike the width of the ink, counts blanks at the ends, so it tells where a
  // following text would start.
  return extents.x_advance;
}

void Painter::text(const std::string& text, double x, double y, const Rgb& colour, double align) {
  setColour(context_, colour);
  // Measured in the font set last, so font() must come first. A text 40 points wide at x = 100
  // starts at 80 when centred and at 60 when right-aligned.
  cairo_move_to(context_, x - align * textWidth(text), y);
  cairo_show_text(context_, text.c_str());
}

std::string Painter::fitted(const std::string& text, double width, double size, double smallest) {
  font(size);
  const double natural = textWidth(text);
  if (natural <= width) return text;
  // A text's width grows with its size, so one measure gives the size that fits.
  const double fitting = size * width / natural * 0.999;
  // With size 14, smallest 8 and width 300, a natural width of 400 gives about 10.5 and the whole
  // text stays; one of 600 gives about 7 and the text is cut at size 8.
  if (fitting >= smallest) {
    font(fitting);
    return text;
  }
  font(smallest);
  // The longest start of the text, cut where a character starts, that fits with the ellipsis.
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // In UTF-8 the bytes after a character's first have the top bits 10, so a cut is never placed
    // inside a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
  }
  auto withEllipsis = [&](std::size_t cut) {
    std::string start = text.substr(0, cuts[cut]);
    while (!start.empty() && start.back() == ' ') start.pop_back();
    return start + "\u2026";
  };
  std::size_t low = 0;  // a cut that fits (none at all: the ellipsis alone)
  // The last cut already drops the final character, as the whole text is known to be too wide.
  std::size_t high = cuts.size() - 1;
  while (low < high) {
    // Rounding up keeps the search moving: with low 3 and high 4 the middle is 4, so either branch
    // ends it, where a middle of 3 that fits would repeat forever.
    const std::size_t middle = (low + high + 1) / 2;
    if (textWidth(withEllipsis(middle)) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return withEllipsis(low);
}

void Painter::fill(const ChartBox& box, const Rgb& colour) {
  fill(std::vector<ChartBox>{box}, colour);
}

void Painter::fill(const std::vector<ChartBox>& boxes, const Rgb& colour) {
  setColour(context_, colour);
  // The boxes form one path and are painted by one fill, which also clears the path for the next
  // drawing.
  for (const ChartBox& box : boxes) rectangle(box);
  cairo_fill(context_);
}

void Painter::outline(const std::vector<ChartBox>& boxes, const Rgb& colour, double width) {
  setColour(context_, colour);
  cairo_set_line_width(context_, width * unit_);
  for (const ChartBox& box : boxes) rectangle(box);
  cairo_stroke(context_);
}

void Painter::line(double x1, double y1, double x2, double y2, const Rgb& colour, double width) {
  setColour(context_, colour);
  cairo_set_line_width(context_, width * unit_);
  cairo_move_to(context_, x1, y1);
  cairo_line_to(context_, x2, y2);
  cairo_stroke(context_);
}

void Painter::dashes(int run) {
  // `run` counts from 1 and must lie within the table; nothing checks it here.
  const Dashes& pattern = runDashes[static_cast<std::size_t>(run - 1)];
  double lengths[6];
  for (int i = 0; i < pattern.count; ++i) lengths[i] = pattern.lengths[i] * unit_;
  // cairo keeps its own copy of the lengths, so the local array may go. Run 1 passes a count of 0,
  // which turns dashing off.
  cairo_set_dash(context_, lengths, pattern.count, 0);
}

void Painter::solid() {
  cairo_set_dash(context_, nullptr, 0, 0);
}

void Painter::markers(int run, const std::vector<Point>& at) {
  const Marker& marker = runMarkers[static_cast<std::size_t>(run - 1)];
  const double r = 3.4 * unit_;
  // A dash pattern still set would break up the stroked crosses and pluses. A caller that wants
  // dashes afterwards must set them again.
  solid();
  // Drops any point left by an earlier call, such as the one cairo_show_text leaves behind its
  // text.
  cairo_new_path(context_);
  for (const Point& point : at) traceShape(context_, marker.shape, point.x, point.y, r);
  setColour(context_, chart_colours::run[static_cast<std::size_t>(run - 1)]);
  cairo_set_line_width(context_, 1.3 * unit_);
  // These two are bare lines that enclose no area, so a fill would paint nothing.
  const bool open = marker.shape == Shape::cross || marker.shape == Shape::plus;
  if (open) {
    cairo_stroke(context_);
  } else if (marker.filled) {
    cairo_fill(context_);
  } else {
    // A ring: white inside, so that the line under it does not show through.
    cairo_fill(context_);
    cairo_set_source_rgb(context_, 1, 1, 1);
    for (const Point& point : at) {
      traceRingInside(context_, marker.shape, point.x, point.y, r - 1.3 * unit_);
    }
    cairo_fill(context_);
  }
}

void Painter::rectangle(const ChartBox& box) {
  cairo_rectangle(context_, box.left, box.top, box.right - box.left, box.bottom - box.top);
}

}  // namespace musurvey

/*
 * Paints marks onto a cairo context in four passes: boxes, lines, dots, then texts. A later pass
 * covers an earlier one, and within a pass the list's order decides. Save and restore around it
 * all give the caller its drawing settings back.
 */
#include "drawing/marks_drawing.h"

#include <numbers>

namespace musurvey {
namespace {

void sourceOf(cairo_t* context, const Rgb& colour) {
  cairo_set_source_rgb(context, colour.red, colour.green, colour.blue);
}

}  // namespace

void drawMarks(cairo_t* context, const ChartMarks& marks, const DocumentFonts& fonts) {
  cairo_save(context);
  for (const BoxMark& mark : marks.boxes) {
    const ChartBox& box = mark.box;
    cairo_rectangle(context, box.left, box.top, box.right - box.left, box.bottom - box.top);
    sourceOf(context, mark.fill);
    // Keeping the path lets the stroke reuse the rectangle; centred on its edge, an outline of 2
    // reaches 1 outside.
    if (mark.outline > 0) {
      cairo_fill_preserve(context);
      sourceOf(context, mark.stroke);
      cairo_set_line_width(context, mark.outline);
      cairo_stroke(context);
    } else {
      cairo_fill(context);
    }
  }
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  for (const LineMark& mark : marks.lines) {
    if (mark.points.empty()) continue;
    cairo_new_path(context);
    cairo_move_to(context, mark.points.front().x, mark.points.front().y);
    for (std::size_t i = 1; i < mark.points.size(); ++i) {
      cairo_line_to(context, mark.points[i].x, mark.points[i].y);
    }
    const double dash[] = {mark.dash, mark.dash};
    // A count of 0 turns dashing off, so a solid line doesn't inherit the previous line's dashes.
    cairo_set_dash(context, dash, mark.dash > 0 ? 2 : 0, 0);
    sourceOf(context, mark.colour);
    cairo_set_line_width(context, mark.width);
    cairo_stroke(context);
  }
  cairo_set_dash(context, nullptr, 0, 0);
  for (const DotMark& mark : marks.dots) {
    cairo_new_sub_path(context);
    cairo_arc(context, mark.at.x, mark.at.y, mark.radius, 0, 2 * std::numbers::pi);
    sourceOf(context, mark.fill);
    cairo_fill(context);
  }
  cairo_set_font_face(context, fonts.sans.get());
  for (const TextMark& mark : marks.texts) {
    cairo_set_font_size(context, mark.size);
    cairo_text_extents_t extents;
    cairo_text_extents(context, mark.text.c_str(), &extents);
    sourceOf(context, mark.colour);
    // The share of the advance left of the point: advance 40 at x 100 with align 0.5 starts at 80.
    cairo_move_to(context, mark.at.x - mark.align * extents.x_advance, mark.at.y);
    cairo_show_text(context, mark.text.c_str());
  }
  cairo_restore(context);
}

}  // namespace musurvey

#pragma once

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <string>

#include "documents/chart_format.h"
#include "drawing/cairo_handles.h"
#include "platform/clock.h"

namespace musurvey {

// A cairo write function that appends the bytes to the std::string its closure points at.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length);

// Names a PDF surface's title and the program as its creator, and dates it by `day` (midnight),
// so that the same records always give the same bytes.
void describePdf(cairo_surface_t* pdf, const std::string& title, const CalendarDate& day);

// Draws on the surface and completes it: a file surface writes its last bytes when it is
// finished, an image is only flushed, to be written out after. Reports a failure of either.
template <class Draw>
void drawOn(cairo_surface_t* surface, Draw&& draw) {
  checkCairo(cairo_surface_status(surface));
  Context context(cairo_create(surface));
  draw(context.get());
  checkCairo(cairo_status(context.get()));
  context.reset();
  if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_surface_flush(surface);
  } else {
    cairo_surface_finish(surface);
  }
  checkCairo(cairo_surface_status(surface));
}

// A PNG has 96 pixels an inch.
inline constexpr double pngPixelsPerPoint = 96.0 / 72;

// The bytes of a PNG of `width` x `height` points as `draw(context)` draws it, in points, white
// where it leaves the page blank.
template <class Draw>
std::string pngBytes(double width, double height, double pixelsPerPoint, Draw&& draw) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                             static_cast<int>(std::ceil(width * pixelsPerPoint)),
                                             static_cast<int>(std::ceil(height * pixelsPerPoint))));
  drawOn(surface.get(), [&](cairo_t* context) {
    // White to the last pixel, also where the page ends within one.
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_scale(context, pixelsPerPoint, pixelsPerPoint);
    draw(context);
  });
  std::string bytes;
  checkCairo(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes));
  return bytes;
}

// The bytes of a drawing `width` points wide in `format`. A PNG and an SVG are one page of
// `flatHeight` points (pages stacked on it, if any), drawn by `drawFlat(context)`; a PDF starts
// with a page of `pageHeight` and is drawn by `drawPdf(surface, context)`, which describes the
// document and ends its pages itself (and may size them anew).
template <class DrawFlat, class DrawPdf>
std::string drawnBytes(ChartFormat format, double width, double pageHeight, double flatHeight,
                       DrawFlat&& drawFlat, DrawPdf&& drawPdf) {
  if (format == ChartFormat::png) {
    return pngBytes(width, flatHeight, pngPixelsPerPoint, drawFlat);
  }
  std::string bytes;
  Surface surface(
      format == ChartFormat::svg
          ? cairo_svg_surface_create_for_stream(appendBytes, &bytes, width, flatHeight)
          : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, width, pageHeight));
  drawOn(surface.get(), [&](cairo_t* context) {
    if (format == ChartFormat::svg) {
      drawFlat(context);
    } else {
      drawPdf(surface.get(), context);
    }
  });
  return bytes;
}

}  // namespace musurvey

/*
 * Gives tests the same fonts and cairo drawing code that charts use, to measure text or to turn
 * marks into pixels that can be compared. Measuring and drawing both go through drawOn with the
 * shared hostFonts.
 */
#include "support/chart_fixtures.h"

#include <cmath>

#include "drawing/chart_painter.h"
#include "drawing/marks_drawing.h"
#include "drawing/surface_drawing.h"
#include "platform/font_files.h"

namespace musurvey::testing {

const DocumentFonts& hostFonts() {
  static const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
  return fonts;
}

double documentTextWidth(const std::string& text, double size) {
  double width = 0;
  // One pixel is enough, since the text is only measured and never drawn.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  drawOn(surface.get(), [&](cairo_t* context) {
    Painter paint(context, hostFonts(), 1);
    paint.font(size);
    width = paint.textWidth(text);
  });
  return width;
}

Pixel pixelOf(const Rgb& colour) {
  // Rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128, where a plain cast would give 127.
  return {static_cast<int>(std::lround(colour.red * 255)),
          static_cast<int>(std::lround(colour.green * 255)),
          static_cast<int>(std::lround(colour.blue * 255))};
}

PngImage imageOfMarks(const ChartMarks& marks, double scale) {
  // Rounding up keeps a partly covered last pixel: 10.2 points at scale 1.5 is 15.3, so 16 pixels.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                             static_cast<int>(std::ceil(marks.width * scale)),
                                             static_cast<int>(std::ceil(marks.height * scale))));
  drawOn(surface.get(), [&](cairo_t* context) {
    // A new RGB24 surface is black, so it is painted white before any mark.
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_scale(context, scale, scale);
    drawMarks(context, marks, hostFonts());
  });
  std::string bytes;
  checkCairo(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes));
  return PngImage(bytes);
}

}  // namespace musurvey::testing

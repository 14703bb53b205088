#pragma once

#include <string>

#include "charts/chart_colours.h"
#include "charts/chart_marks.h"
#include "drawing/document_fonts.h"
#include "support/png_image.h"

namespace musurvey::testing {

// The document's fonts as this host has them, loaded once for the tests of a process.
const DocumentFonts& hostFonts();

// How wide the text is in the document's sans-serif font at `size` points, in points.
double documentTextWidth(const std::string& text, double size);

// A chart colour as the pixel that shows it.
Pixel pixelOf(const Rgb& colour);

// The marks drawn by cairo on a white image, `scale` pixels to the point.
PngImage imageOfMarks(const ChartMarks& marks, double scale);

}  // namespace musurvey::testing

#pragma once

#include <cairo.h>

#include "charts/chart_marks.h"
#include "drawing/document_fonts.h"

namespace musurvey {

// Draws the marks with cairo, their top left corner at the context's origin; texts in DejaVu
// Sans.
void drawMarks(cairo_t* context, const ChartMarks& marks, const DocumentFonts& fonts);

}  // namespace musurvey

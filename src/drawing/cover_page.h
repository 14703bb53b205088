#pragma once

#include <cairo.h>

#include "documents/paper_size.h"
#include "drawing/cover_text.h"
#include "drawing/document_fonts.h"

namespace musurvey {

// No ink of the first page comes closer to the paper's edge than this (points).
inline constexpr double coverMargin = 54;

// The survey document's first page, upright on the paper, ended with cairo_show_page: the
// words of `text` in two columns, section by section, and under them the sign-off block
// (surveyed by, checked by, each with lines for the name, the signature and the date). The
// words are set as large as lets them stand on the one page (10 points down to 8); when even 8
// is too large, the longest lists that may be cut end with the number of their entries not shown.
void drawCoverPage(cairo_t* context, const CoverText& text, PaperSize paper,
                   const DocumentFonts& fonts);

}  // namespace musurvey

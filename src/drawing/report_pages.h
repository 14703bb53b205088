#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "documents/paper_size.h"
#include "drawing/document_fonts.h"

namespace musurvey {

// How the report's lines are set on the paper: one size of DejaVu Sans Mono for all of them,
// small enough that the longest line fits the width whole (no line is broken or cut), at most
// 10 points, and as small as 8 points when that keeps the report on one page.
struct ReportPageSetting {
  double fontSize = 0;
  double lineHeight = 0;
  int linesPerPage = 0;
};

ReportPageSetting reportPageSetting(const std::vector<std::string>& lines, PaperSize paper,
                                    double characterAdvance);

// Sets the lines (UTF-8) on as many pages as they need, each page ended with cairo_show_page.
void drawReportPages(cairo_t* context, const std::vector<std::string>& lines, PaperSize paper,
                     const DocumentFonts& fonts);

}  // namespace musurvey

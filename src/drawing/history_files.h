#pragma once

#include <span>
#include <string>

#include "documents/paper_size.h"
#include "drawing/document_fonts.h"
#include "drawing/profile_files.h"
#include "history/runway_trend.h"

namespace musurvey {

// A runway's history drawn: per runway a page of the paper, upright, with the runway's table of
// surveys and trend lines (as the text output gives them), its friction map and its trend chart;
// after the last runway, how many files were skipped. A PDF has a page per runway; an SVG or a
// PNG (96 pixels to the inch) is one picture with the pages one under the other. Throws
// DocumentError.
std::string historyDrawing(ChartFormat format, std::span<const RunwayHistory> histories,
                           int skippedFiles, PaperSize paper, const DocumentFonts& fonts);

}  // namespace musurvey

#pragma once

#include <string>

#include "documents/paper_size.h"
#include "drawing/document_fonts.h"
#include "drawing/profile_files.h"
#include "history/survey_comparison.h"

namespace musurvey {

// The comparison of two surveys drawn: a page of the paper on its side with the two surveys named
// and the chart of both worst profiles; in a PDF, the comparison's text follows on upright pages
// as the text output gives it. An SVG or PNG (96 pixels to the inch) is the chart's page alone.
// Throws DocumentError.
std::string comparisonDrawing(ChartFormat format, const SurveyComparison& comparison,
                              PaperSize paper, const DocumentFonts& fonts);

}  // namespace musurvey

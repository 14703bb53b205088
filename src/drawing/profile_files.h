#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/evaluated_survey.h"
#include "documents/chart_format.h"
#include "documents/paper_size.h"
#include "drawing/document_fonts.h"

namespace musurvey {

// The survey document: a first page of its own that states the survey, its levels, what the
// flags mean and what the evaluation found, with a sign-off block; then the disk report's lines
// (UTF-8, as reportPageLines gives them) on pages of the paper, as printed; then the friction
// profile on a page of its own, the paper turned on its side.
// Returns the bytes of the PDF file. Throws DocumentError.
std::string surveyDocumentPdf(const std::vector<std::string>& reportLines,
                              const EvaluatedSurvey& survey, PaperSize paper,
                              const DocumentFonts& fonts);

// The survey document of a disk report: its bytes shown as reportPageLines gives them, the
// profile of its evaluated data set, the date its first line gives (after its five blanks).
// Throws DocumentError.
std::string surveyDocumentOfReport(const std::string& reportBytes, const SessionSettings& settings,
                                   const TestDataSet& data, PaperSize paper,
                                   const DocumentFonts& fonts);

// The friction profile alone as a file of the format: one page, the paper turned on its side
// (PDF and SVG in points; PNG at 96 pixels to the inch). Throws DocumentError.
std::string profileChartFile(ChartFormat format, const EvaluatedSurvey& survey, PaperSize paper,
                             const DocumentFonts& fonts);

// The profile as PNG bytes on a page of width x height points, `pixelsPerPoint` pixels to the
// point.
std::string profileChartPng(const EvaluatedSurvey& survey, double width, double height,
                            double pixelsPerPoint, const DocumentFonts& fonts);

}  // namespace musurvey

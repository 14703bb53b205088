#pragma once

#include <map>
#include <span>
#include <string>

#include "history/runway_trend.h"
#include "profile/document_fonts.h"
#include "profile/paper_size.h"
#include "profile/profile_files.h"

namespace musurvey {

// A runway's history drawn: per runway a page of the paper, upright, with the runway's table of
// surveys and trend lines (as the text output gives them), its friction map and its trend chart;
// after the last runway, how many files were skipped. A PDF has a page per runway; an SVG or a
// PNG (96 pixels to the inch) is one picture with the pages one under the other. Throws
// DocumentError.
std::string historyDrawing(ChartFormat format, std::span<const RunwayHistory> histories,
                           int skippedFiles, PaperSize paper, const DocumentFonts& fonts);

// Where a survey's report and its document stand, as links relative to the page; empty when the
// survey file has none beside it.
struct SurveyLinks {
  std::string report;
  std::string document;
};
using HistoryLinks = std::map<std::string, SurveyLinks>;  // by the survey's path

// The history as one web page for the office: nothing to fetch and no script, a section per
// runway with its table of surveys (linking each to its report and document), the friction map
// and the trend chart as inline SVG with their texts as text, and the trend lines; laid out for a
// phone as for a desk.
std::string historyHtml(std::span<const RunwayHistory> histories, int skippedFiles,
                        const HistoryLinks& links);

}  // namespace musurvey

#pragma once

#include <map>
#include <span>
#include <string>

#include "history/runway_trend.h"

namespace musurvey {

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

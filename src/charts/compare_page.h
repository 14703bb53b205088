#pragma once

#include <string>

#include "history/survey_comparison.h"

namespace musurvey {

// The airport, runway and both dates, as the drawn comparison and the page are titled.
std::string comparisonTitle(const SurveyComparison& comparison);

// The comparison as one web page: its text as the text output gives it and the chart as inline
// SVG with its texts as text; nothing to fetch, no script.
std::string comparisonHtml(const SurveyComparison& comparison);

}  // namespace musurvey

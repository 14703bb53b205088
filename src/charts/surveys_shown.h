#pragma once

#include <cstddef>
#include <string>

#include "history/runway_trend.h"

namespace musurvey {

// The history's charts show a runway's newest surveys only: beyond these the friction map's rows
// grow too thin to read, the trend chart's years squeeze the cycle a manager acts on into its
// right edge, and a drawing of hundreds of surveys costs more than the rest of the history.
inline constexpr std::size_t mostSurveysShown = 60;

// The oldest survey the charts show, as an index of the history's surveys.
std::size_t firstSurveyShown(const RunwayHistory& history);

// "440 OLDER SURVEYS NOT SHOWN"; empty when every survey is shown.
std::string notShownText(const RunwayHistory& history);

}  // namespace musurvey

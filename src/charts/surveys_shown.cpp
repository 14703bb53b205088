/*
 * Splits a runway's surveys into older ones left out and newest ones shown.
 */
#include "charts/surveys_shown.h"

#include <algorithm>

namespace musurvey {

std::size_t firstSurveyShown(const RunwayHistory& history) {
  // The min keeps the unsigned subtraction from wrapping: 10 surveys give 0, 500 give 440.
  return history.surveys.size() - std::min(history.surveys.size(), mostSurveysShown);
}

std::string notShownText(const RunwayHistory& history) {
  const std::size_t older = firstSurveyShown(history);
  if (older == 0) return "";
  return std::to_string(older) + (older == 1 ? " OLDER SURVEY" : " OLDER SURVEYS") + " NOT SHOWN";
}

}  // namespace musurvey

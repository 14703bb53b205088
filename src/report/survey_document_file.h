#pragma once

#include <string>

namespace musurvey {

struct Session;

// The name of the survey document beside a report file.
inline std::string surveyDocumentName(const std::string& reportFileName) {
  return reportFileName + ".pdf";
}

// The survey document of the session's data set, drawn in memory as a step under the trap: the
// report's own bytes (`reportBytes`) on pages of the host's paper, then the friction profile. A
// document that cannot be drawn (a font gone since start-up) raises 5 at the drawing step.
std::string drawSurveyDocument(Session& session, const std::string& reportBytes);

}  // namespace musurvey

#pragma once

#include <string>

namespace musurvey {

struct Session;

// The name of the survey document beside a report file.
inline std::string surveyDocumentName(const std::string& reportFileName) {
  return reportFileName + ".pdf";
}

// Writes the survey document beside the report file `reportFileName` of the data path: the
// report's own bytes (`reportBytes`) on pages of the host's paper, then the friction profile.
// Like every output file it is drawn, opened, written and closed under the trap, each a step
// of its own; a document that cannot be drawn (a font gone since start-up) raises 5 at the
// drawing step.
void writeSurveyDocumentFile(Session& session, const std::string& reportFileName,
                             const std::string& reportBytes);

}  // namespace musurvey

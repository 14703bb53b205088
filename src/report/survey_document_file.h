#pragma once

#include <string>

namespace musurvey {

struct Session;

// The name of the survey document beside a report file.
inline std::string surveyDocumentName(const std::string& reportFileName) {
  return reportFileName + ".pdf";
}

// The survey document of a save: its bytes, or none, with why when it could not be drawn.
struct SurveyDocument {
  bool drawn = false;
  std::string bytes;
  std::string problem;  // empty when drawn, or when the session draws no document at all
};

// The survey document of the session's data set, drawn in memory with the session's paper and
// fonts: the report's own bytes (`reportBytes`) on its pages, then the friction profile. It never
// raises and never ends the session: a document that cannot be drawn (the module or a font
// damaged, cairo failing, the drawing's process ending) comes back with its problem, and the save
// goes on without it. A session started without the module or the fonts draws none and gives no
// problem: the operator was told at its start.
SurveyDocument drawSurveyDocument(Session& session, const std::string& reportBytes);

}  // namespace musurvey

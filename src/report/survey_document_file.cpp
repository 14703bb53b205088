/*
 * Draws the survey document as a single trapped step and turns a drawing failure into a numbered
 * error.
 */
#include "report/survey_document_file.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "errors/statements.h"
#include "platform/font_files.h"
#include "profile/document_error.h"
#include "profile/documents.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {

std::string drawSurveyDocument(Session& session, const std::string& reportBytes) {
  return runStep(session, stmt::drawSurveyDocument, [&] {
    try {
      return surveyDocument(reportBytes, session.settings, session.data, hostPaperSize(),
                            locateDocumentFonts(hostFontDirectories()));
    } catch (const DocumentError&) {
      // Raised inside the step's own function, so the failure occurs while runStep is carrying out
      // this statement.
      raiseError(errnum::illegalFunctionCall);
    }
  });
}

}  // namespace musurvey

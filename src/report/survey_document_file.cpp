#include "report/survey_document_file.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "errors/statements.h"
#include "platform/font_files.h"
#include "profile/document_error.h"
#include "profile/profile_files.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {
namespace {

std::string drawDocument(Session& session, const std::string& reportBytes) {
  try {
    const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
    return surveyDocumentOfReport(reportBytes, session.settings, session.data, hostPaperSize(),
                                  fonts);
  } catch (const DocumentError&) {
    raiseError(errnum::illegalFunctionCall);
  }
}

}  // namespace

void writeSurveyDocumentFile(Session& session, const std::string& reportFileName,
                             const std::string& reportBytes) {
  const std::string document = runStep(session, stmt::drawSurveyDocument,
                                       [&] { return drawDocument(session, reportBytes); });
  OutputFile* file = nullptr;
  runStep(session, stmt::surveyDocumentOpen, [&] {
    // After a path re-entry the name is formed again for the new path.
    const std::string name = session.settings.dataPath + "\\" + surveyDocumentName(reportFileName);
    file = &session.devices.openNewForWriting(name);
  });
  runWriteStep(session, stmt::surveyDocumentWrite, file,
               [&] { openedFile(file).putText(document); });
  runStep(session, stmt::surveyDocumentClose, [&] { session.devices.closeFile(openedFile(file)); });
}

}  // namespace musurvey

#include "report/survey_document_file.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "errors/statements.h"
#include "platform/font_files.h"
#include "profile/document_error.h"
#include "profile/profile_files.h"
#include "report/file_beside_report.h"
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
  const BesideReportSteps steps{stmt::surveyDocumentOpen, stmt::surveyDocumentWrite,
                                stmt::surveyDocumentClose, stmt::surveyDocumentDataDirectory};
  writeFileBesideReport(session, surveyDocumentName(reportFileName), steps, false,
                        [&] { return document; });
}

}  // namespace musurvey

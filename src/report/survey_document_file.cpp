#include "report/survey_document_file.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "errors/statements.h"
#include "platform/font_files.h"
#include "platform/host_paper.h"
#include "profile/document_error.h"
#include "profile/profile_files.h"
#include "profile/report_lines.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {
namespace {

// The date the report was written with: its first line, after the five blanks it starts with.
std::string reportDate(const std::vector<std::string>& lines, Session& session) {
  if (!lines.empty() && lines.front().starts_with("     ")) return lines.front().substr(5);
  return dateText(session.clock.today());
}

std::string drawDocument(Session& session, const std::string& reportBytes) {
  try {
    const HostPaperFacts paper = readHostPaperFacts();
    const std::vector<std::string> lines = reportPageLines(reportBytes);
    const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
    const EvaluatedSurvey survey{session.settings, session.data, reportDate(lines, session)};
    return surveyDocumentPdf(lines, survey,
                             choosePaperSize(paper.papersizeVariable, paper.papersizeFile), fonts);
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
    file = &session.devices.openForWriting(name);
  });
  runWriteStep(session, stmt::surveyDocumentWrite, file,
               [&] { openedFile(file).putText(document); });
  runStep(session, stmt::surveyDocumentClose, [&] { session.devices.closeFile(openedFile(file)); });
}

}  // namespace musurvey

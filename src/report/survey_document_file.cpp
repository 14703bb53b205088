#include "report/survey_document_file.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "errors/statements.h"
#include "platform/font_files.h"
#include "profile/document_error.h"
#include "profile/profile_files.h"
#include "session/run_step.h"
#include "session/session.h"
#include "settings/data_path.h"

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
  // After a path re-entry in one of its steps it starts again in the new path, whose directory
  // is made first: a new path that does not exist yet would otherwise fail the open for ever.
  for (;;) {
    const int reentries = session.pathReentries;
    const auto moved = [&] { return session.pathReentries != reentries; };
    OutputFile* file = runStep(session, stmt::surveyDocumentOpen, [&]() -> OutputFile* {
      if (moved()) return nullptr;
      const std::string name =
          session.settings.dataPath + "\\" + surveyDocumentName(reportFileName);
      return &session.devices.openNewForWriting(name);
    });
    runWriteStep(session, stmt::surveyDocumentWrite, file, [&] {
      if (!moved()) openedFile(file).putText(document);
    });
    runStep(session, stmt::surveyDocumentClose, [&] {
      if (!moved()) session.devices.closeFile(openedFile(file));
    });
    if (!moved()) return;
    session.devices.closeAllFiles();
    createDataDirectory(session, stmt::surveyDocumentDataDirectory);
  }
}

}  // namespace musurvey

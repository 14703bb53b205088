#include "report/file_beside_report.h"

#include "errors/error_numbers.h"
#include "session/run_step.h"
#include "session/session.h"
#include "settings/data_path.h"

namespace musurvey {

void writeFileBesideReport(Session& session, const std::string& fileName,
                           const BesideReportSteps& steps, bool refuseTakenAtOpen,
                           const std::function<std::string()>& text) {
  Devices& devices = session.devices;
  for (;;) {
    const int reentries = session.pathReentries;
    const auto moved = [&] { return session.pathReentries != reentries; };
    OutputFile* file = runStep(session, steps.open, [&]() -> OutputFile* {
      if (moved()) return nullptr;
      const std::string name = session.settings.dataPath + "\\" + fileName;
      if (refuseTakenAtOpen && devices.fileExists(name)) raiseError(errnum::fileAlreadyExists);
      return &devices.openNewForWriting(name);
    });
    runWriteStep(session, steps.write, file, [&] {
      if (!moved()) openedFile(file).putText(text());
    });
    runStep(session, steps.close, [&] {
      if (!moved()) devices.closeFile(openedFile(file));
    });
    if (!moved()) return;
    devices.closeAllFiles();
    createDataDirectory(session, steps.dataDirectory);
  }
}

}  // namespace musurvey

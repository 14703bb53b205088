/*
 * Puts one finished byte string on disk as a new file through trapped open, write and close steps,
 * inside a loop that starts over when a step ends in DataPathGivenAnew and otherwise ends with the
 * full name or an error.
 */
#include "report/file_beside_report.h"

#include "errors/error_numbers.h"
#include "report/save_step.h"
#include "session/session.h"
#include "settings/data_path.h"

namespace musurvey {

std::string writeFileBesideReport(Session& session, FormedSave& save, const std::string& fileName,
                                  const BesideReportSteps& steps, bool refuseTakenAtOpen,
                                  const std::string& bytes) {
  Devices& devices = session.devices;
  for (bool pathGivenAnew = false;; pathGivenAnew = true) {
    try {
      if (pathGivenAnew && hasDataDirectory(save.dataPath)) {
        saveStep(session, steps.dataDirectory, [&] { devices.createDirectory(save.dataPath); });
      }
      // Formed anew on each pass, because the catch below may have changed save.dataPath.
      const std::string name = save.dataPath + "\\" + fileName;
      OutputFile* file = saveStep(session, steps.open, [&]() -> OutputFile* {
        if (refuseTakenAtOpen && devices.fileExists(name)) raiseError(errnum::fileAlreadyExists);
        return &devices.openNewForWriting(name);
      });
      saveWriteStep(session, steps.write, file, bytes);
      saveStep(session, steps.close, [&] { devices.closeFile(openedFile(file)); });
      return name;
    } catch (const DataPathGivenAnew&) {
      devices.closeAllFiles();
      // save is the caller's object, so files written after this one go to the new path too.
      save.dataPath = session.settings.dataPath;
    }
  }
}

}  // namespace musurvey

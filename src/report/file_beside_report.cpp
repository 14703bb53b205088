/*
 * Opens, writes and closes one file as separate trapped steps inside runInDataPath, which runs the
 * whole sequence again when a step ends with a new data path.
 */
#include "report/file_beside_report.h"

#include "errors/error_numbers.h"
#include "report/save_step.h"
#include "session/session.h"
#include "settings/data_path.h"

namespace musurvey {

std::string writeFileBesideReport(Session& session, std::string& dataPath,
                                  const std::string& fileName, const BesideReportSteps& steps,
                                  bool refuseTakenAtOpen, const std::string& bytes) {
  Devices& devices = session.devices;
  return runInDataPath(session, dataPath, [&](bool givenAnew) {
    if (givenAnew && hasDataDirectory(dataPath)) {
      saveStep(session, steps.dataDirectory, [&] { devices.createDirectory(dataPath); });
    }
    // Formed inside the repeated part, since dataPath may have changed since the last run.
    const std::string name = dataPath + "\\" + fileName;
    OutputFile* file = saveStep(session, steps.open, [&]() -> OutputFile* {
      // Checked within the open step, so the error reaches the trap under that step's statement
      // number.
      if (refuseTakenAtOpen && devices.fileExists(name)) raiseError(errnum::fileAlreadyExists);
      return &devices.openNewForWriting(name);
    });
    saveWriteStep(session, steps.write, file, [&] { openedFile(file).putText(bytes); });
    saveStep(session, steps.close, [&] { devices.closeFile(openedFile(file)); });
    return name;
  });
}

}  // namespace musurvey

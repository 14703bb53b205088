/*
 * Loads and stores the settings as seven unnamed lines, so the order of the fields in
 * readSettingsLines and in saveConfiguration has to stay the same. Every open, read, write and the
 * close after writing runs as a numbered step under the session's trap, which decides how a
 * failure continues. Reading fills session.settings directly and judges the values only
 * afterwards; the configured flag then links both directions, because saving does nothing while it
 * is true.
 */
#include "settings/configuration_file.h"

#include "errors/statements.h"
#include "records/measuring_devices.h"
#include "session/run_step.h"
#include "text/control_bytes.h"
#include "text/output_channel.h"
#include "text/text_file.h"

namespace musurvey {

bool isUsableConfiguration(const SessionSettings& settings) {
  return deviceEntry(settings.deviceNumber) && isAveragingInterval(settings.averagingInterval) &&
         !holdsControlByte(settings.airportName) && !holdsControlByte(settings.deviceName) &&
         !holdsControlByte(settings.dataPath) && !holdsControlByte(settings.printerPort);
}

void readSettingsLines(InputFile& file, SessionSettings& settings) {
  settings.airportName = readFileLine(file);
  settings.deviceName = readFileLine(file);
  settings.deviceNumber = readNumberItem(file);
  settings.dataPath = readFileLine(file);
  settings.averagingInterval = readNumberItem(file);
  settings.printerPort = readTextItem(file);
}

bool readConfiguration(Session& session) {
  SessionSettings& settings = session.settings;
  // A missing configuration is made an empty one.
  const ReadFile header{configurationFileName, "0"};
  InputFile file = runReadStep(session, stmt::openHeaderForReading, header, [&] {
    return session.devices.openForReading(configurationFileName, largestConfigurationFile);
  });
  runReadStep(session, stmt::readConfiguredFlag, header,
              [&] { settings.configured = readTextItem(file) == "1"; });

  if (settings.configured) {
    // A file cut short leaves the values read before its end in place.
    runReadStep(session, stmt::readSettingsLines, header, [&] {
      readSettingsLines(file, settings);
      file = InputFile{};
    });
    // Returning here leaves configured true, so a later saveConfiguration keeps the file as it is.
    // Unusable values fall through, and the flag is cleared below.
    if (isUsableConfiguration(settings)) return true;
  }

  file = InputFile{};  // closing a file read whole at its open cannot fail
  settings.configured = false;
  return false;
}

void saveConfiguration(Session& session) {
  const SessionSettings& settings = session.settings;
  if (settings.configured) return;

  // The pointer is null when the trap passed over the open. The write steps still run then, and
  // runWriteStep has nothing to take back.
  OutputFile* file = runStep(session, stmt::openHeaderForWriting, [&] {
    return &session.devices.openForWriting(configurationFileName);
  });

  int statement = stmt::writeHeaderFirstLine;
  auto writeLine = [&](auto write) {
    // Each line is a step of its own, so a repeated attempt takes back and rewrites just that
    // line. Numbers rise by ten: the seventh line runs as writeHeaderFirstLine + 60.
    runWriteStep(session, statement, file, [&] { write(openedFile(file)); });
    statement += 10;
  };
  writeLine([](OutputFile& out) { writeText(out, "1", LineEnd::yes); });
  writeLine([&](OutputFile& out) { writeText(out, settings.airportName, LineEnd::yes); });
  writeLine([&](OutputFile& out) { writeText(out, settings.deviceName, LineEnd::yes); });
  writeLine([&](OutputFile& out) { writeNumber(out, settings.deviceNumber, LineEnd::yes); });
  writeLine([&](OutputFile& out) { writeText(out, settings.dataPath, LineEnd::yes); });
  writeLine([&](OutputFile& out) { writeNumber(out, settings.averagingInterval, LineEnd::yes); });
  writeLine([&](OutputFile& out) { writeText(out, settings.printerPort, LineEnd::yes); });

  runStep(session, stmt::closeHeaderAfterWriting,
          [&] { session.devices.closeFile(openedFile(file)); });
}

}  // namespace musurvey

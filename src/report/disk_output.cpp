#include "report/disk_output.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "errors/error_numbers.h"
#include "errors/statements.h"
#include "report/copying_channel.h"
#include "report/file_beside_report.h"
#include "report/report_file_name.h"
#include "report/report_writer.h"
#include "report/survey_document_file.h"
#include "report/survey_file.h"
#include "report/unopened_channel.h"
#include "session/run_step.h"
#include "session/session.h"
#include "settings/data_path.h"
#include "settings/file_name_parts.h"

namespace musurvey {
namespace {

// Only these two exact beginnings are floppy drives ("a:" is not).
bool onFloppy(const std::string& dataPath) {
  return dataPath.starts_with("A:") || dataPath.starts_with("B:");
}

struct ReportName {
  float counter = 0;
  std::string fileName;
};

std::string inDataPath(const Session& session, const std::string& fileName) {
  return session.settings.dataPath + "\\" + fileName;
}

constexpr int lastSequence = 99;

// A counter file holds one number in a line of a few bytes; a larger one is none that the system
// wrote, and is refused as a bad file (passed over: it then counts as a missing one).
constexpr std::size_t largestCounterFile = 256;

// Where the search for a free name starts: the counter when it is the number of a report, 01
// for any other value (a fraction, 0, 100 and above: a counter that wrapped, or one a hand or a
// fault put there), so that every one of the 99 names can be found.
int firstSequence(float counter) {
  const bool sequence = counter >= 1 && counter <= lastSequence && std::floor(counter) == counter;
  return sequence ? static_cast<int>(counter) : 1;
}

// Whether a report of that name, its survey file or its document is there already.
bool reportNameTaken(Session& session, const std::string& fileName) {
  return session.devices.fileExists(inDataPath(session, fileName)) ||
         session.devices.fileExists(inDataPath(session, surveyFileName(fileName))) ||
         session.devices.fileExists(inDataPath(session, surveyDocumentName(fileName)));
}

// The first name from the counter on that no file holds yet and that `take` takes, through 99
// and on from 01.
template <class Take>
ReportName firstFreeReportName(Session& session, float counter, Take&& take) {
  const CalendarDate today = session.clock.today();
  const int first = firstSequence(counter);
  for (int step = 0; step < lastSequence; ++step) {
    ReportName name{static_cast<float>((first - 1 + step) % lastSequence + 1), ""};
    name.fileName = reportFileName(today, name.counter, session.data.runway);
    if (!reportNameTaken(session, name.fileName) && take(name)) return name;
  }
  raiseError(errnum::fileAlreadyExists);
}

ReportName freeReportName(Session& session, float counter) {
  return firstFreeReportName(session, counter, [](const ReportName&) { return true; });
}

void askForFloppy(Session& session) {
  ConsoleScreen& console = session.console;
  console.clearScreen();
  console.moveCursor(12, 15);
  console.writeText("INSERT A FORMATTED FLOPPY DISK", LineEnd::yes);
  console.moveCursor(14, 15);
  console.writeText("STRIKE RETURN WHEN READY", LineEnd::yes);
  console.askText("", PromptMark::yes, LineEnd::yes);
}

// An empty file created, closed and deleted at once: a write-protected disk or a missing one
// shows here, with the disk prompt, before anything is read or written. The file deleted is the
// one created, even when a path re-entry after a failed open or close changed the data path: a
// probe name on the new path would never exist, and its delete would fail for ever.
void probeWriteProtection(Session& session) {
  Devices& devices = session.devices;
  OutputFile* probe = nullptr;
  std::string probeName;
  runStep(session, stmt::probeOpen, [&] {
    probeName = session.settings.dataPath + "PROTECT.TST";
    probe = &devices.openForWriting(probeName);
  });
  runStep(session, stmt::probeClose, [&] { devices.closeFile(openedFile(probe)); });
  // A probe that is already gone (removed by another program, or never put in place because its
  // close was passed over) needs no deleting.
  runStep(session, stmt::probeDelete, [&] {
    if (devices.fileExists(probeName)) devices.deleteFile(probeName);
  });
}

// The counter file in the data path as it stands: a path re-entry during a save moves it, with
// the name formed at start-up (one counter for the day of the start).
std::string counterInDataPath(Session& session) {
  const std::string& formed = session.counterFileName;
  const std::string name = formed.empty() ? dateStamp(session.clock.today()) + "00."
                                          : formed.substr(formed.rfind('\\') + 1);
  return inDataPath(session, name);
}

// The number in the counter file `counterName` opened for update, read as the step `statement`. The
// whole file was read at the open, so there is nothing left to close. An empty file counts as a
// missing one, which the trap creates holding 1.
float readCounter(Session& session, int statement, const std::string& counterName,
                  InputFile& counterFile) {
  float counter = 1;
  runReadStep(session, statement, ReadFile{counterName, "1"}, [&] {
    counterFile.position = 0;
    if (!counterFile.bytes.empty()) counter = readNumberItem(counterFile);
  });
  return counter;
}

// The save's pass through the data path: its directory, the counter read and advanced, the
// report file's name and its open. A step that the trap repeats after a path re-entry is not
// carried out in this pass: the pass ends (its counter file, if open, discarded) and the next
// one starts from the directory, since the path may be a new one, or the same one whose
// directory is gone since start-up, and the counter and the names belong to the path. Returns
// false to ask for the next pass.
bool openReportInDataPath(Session& session, ReportName& name, OutputFile*& file) {
  Devices& devices = session.devices;
  createDataDirectory(session, stmt::saveDataDirectory);
  const int reentries = session.pathReentries;
  const auto moved = [&] { return session.pathReentries != reentries; };

  session.counterFileName = counterInDataPath(session);
  const std::string& counterName = session.counterFileName;
  // Held from here until the counter is written anew: another program saving into the same
  // folder reads the counter only once this one has advanced it.
  InputFile counterFile =
      runReadStep(session, stmt::counterOpenForReading, ReadFile{counterName, "1"}, [&] {
        return moved() ? InputFile{} : devices.openForUpdate(counterName, largestCounterFile);
      });
  if (moved()) return false;
  const float counter = readCounter(session, stmt::counterRead, counterName, counterFile);
  runStep(session, stmt::reportFileName, [&] { name = freeReportName(session, counter); });

  OutputFile* counterOut = runStep(session, stmt::counterOpenForWriting, [&]() -> OutputFile* {
    return moved() ? nullptr : &devices.openForWriting(session.counterFileName);
  });
  runWriteStep(session, stmt::counterWrite, counterOut, [&] {
    if (!moved()) writeNumber(openedFile(counterOut), name.counter + 1, LineEnd::yes);
  });
  runStep(session, stmt::counterCloseAfterWriting, [&] {
    if (!moved()) devices.closeFile(openedFile(counterOut));
  });
  if (moved()) {
    devices.closeAllFiles();
    return false;
  }

  runStep(session, stmt::reportFileOpen, [&] {
    if (moved()) return;
    name = freeReportName(session, name.counter);
    file = &devices.openNewForWriting(inDataPath(session, name.fileName));
  });
  return !moved();
}

// After a report was put in place under a later name than the counter gave (another program
// took that one), the counter is advanced past it as well, unless it is past it already: it
// never goes back, and never stays behind a report.
void advanceCounterPast(Session& session, float claimed) {
  Devices& devices = session.devices;
  const std::string counterName = counterInDataPath(session);
  InputFile counterFile =
      runReadStep(session, stmt::counterOpenAgain, ReadFile{counterName, "1"},
                  [&] { return devices.openForUpdate(counterName, largestCounterFile); });
  const float counter = readCounter(session, stmt::counterReadAgain, counterName, counterFile);
  const bool past =
      counter > claimed && counter <= lastSequence + 1 && std::floor(counter) == counter;
  if (past) {
    devices.closeAllFiles();  // lets go of the counter
    return;
  }
  OutputFile* counterOut = runStep(session, stmt::counterOpenForWritingAgain,
                                   [&] { return &devices.openForWriting(counterName); });
  runWriteStep(session, stmt::counterWriteAgain, counterOut,
               [&] { writeNumber(openedFile(counterOut), claimed + 1, LineEnd::yes); });
  runStep(session, stmt::counterCloseAgain, [&] { devices.closeFile(openedFile(counterOut)); });
}

// Puts the report file in place under the first free name from its own, each one claimed at
// once and never over another file: two programs saving into one folder never replace each
// other's report. A name taken since it was found free moves the report on, and the counter with
// it. After a path re-entry the report goes to the new path, whose directory is made first.
void claimReportName(Session& session, OutputFile* file, ReportName& name) {
  const float found = name.counter;
  for (;;) {
    const int reentries = session.pathReentries;
    const auto moved = [&] { return session.pathReentries != reentries; };
    runStep(session, stmt::reportFileClose, [&] {
      if (moved()) return;
      OutputFile& report = openedFile(file);
      name = firstFreeReportName(session, name.counter, [&](const ReportName& candidate) {
        return session.devices.closeFileAsNew(report, inDataPath(session, candidate.fileName));
      });
    });
    if (!moved()) break;
    createDataDirectory(session, stmt::claimDataDirectory);
  }
  if (name.counter != found) advanceCounterPast(session, name.counter);
}

// The date the report was written with: its first line is five blanks and MM-DD-YYYY. So a
// report written across midnight and its survey file give one date; today if the line is not
// there.
CalendarDate reportDate(Session& session, std::string_view reportBytes) {
  CalendarDate date;
  const auto part = [&](std::size_t from, std::size_t count, int& value) {
    const char* const end = reportBytes.data() + from + count;
    const auto result = std::from_chars(reportBytes.data() + from, end, value);
    return result.ec == std::errc() && result.ptr == end;
  };
  const bool dated = reportBytes.size() >= 15 && reportBytes.starts_with("     ") &&
                     reportBytes[7] == '-' && reportBytes[10] == '-' && part(5, 2, date.month) &&
                     part(8, 2, date.day) && part(11, 4, date.year);
  return dated ? date : session.clock.today();
}

// The survey file beside the report file, written like it: every step under the trap. Its name
// was found free with the report's, so a file there now (put by another program, or lying in a
// path given anew) is the fatal error 58 at its open.
void writeSurveyFile(Session& session, const std::string& reportName, const CalendarDate& date) {
  const BesideReportSteps steps{stmt::surveyFileOpen, stmt::surveyFileWrite, stmt::surveyFileClose,
                                stmt::surveyDataDirectory};
  writeFileBesideReport(session, surveyFileName(reportName), steps, true,
                        [&] { return surveyFileText(session.settings, session.data, date); });
}

}  // namespace

void writeReportFile(Session& session) {
  if (onFloppy(session.settings.dataPath)) askForFloppy(session);
  if (onFloppy(session.settings.dataPath)) probeWriteProtection(session);

  ReportName name;
  OutputFile* file = nullptr;
  while (!openReportInDataPath(session, name, file)) {
  }
  UnopenedChannel unopened;
  CopyingChannel report(file != nullptr ? static_cast<OutputChannel&>(*file) : unopened);
  writeReport(session, report, ReportVariant::disk);
  claimReportName(session, file, name);
  writeSurveyFile(session, name.fileName, reportDate(session, report.copy()));
  writeSurveyDocumentFile(session, name.fileName, report.copy());
}

}  // namespace musurvey

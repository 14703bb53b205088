#include "report/disk_output.h"

#include <cmath>
#include <optional>

#include "errors/error_numbers.h"
#include "errors/statements.h"
#include "report/document_notice.h"
#include "report/file_beside_report.h"
#include "report/report_file_name.h"
#include "report/report_in_memory.h"
#include "report/save_step.h"
#include "report/survey_document_file.h"
#include "session/run_step.h"
#include "session/session.h"
#include "settings/data_path.h"
#include "survey/survey_file.h"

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

std::string inDataPath(const std::string& dataPath, const std::string& fileName) {
  return dataPath + "\\" + fileName;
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
bool reportNameTaken(Session& session, const std::string& dataPath, const std::string& fileName) {
  Devices& devices = session.devices;
  return devices.fileExists(inDataPath(dataPath, fileName)) ||
         devices.fileExists(inDataPath(dataPath, surveyFileName(fileName))) ||
         devices.fileExists(inDataPath(dataPath, surveyDocumentName(fileName)));
}

// The first name of the day from the counter on that no file in the data path holds yet and
// that `take` takes, through 99 and on from 01.
template <class Take>
ReportName firstFreeReportName(Session& session, const std::string& dataPath,
                               const CalendarDate& date, float counter, Take&& take) {
  const int first = firstSequence(counter);
  for (int step = 0; step < lastSequence; ++step) {
    ReportName name{static_cast<float>((first - 1 + step) % lastSequence + 1), ""};
    name.fileName = reportFileName(date, name.counter, session.data.runway);
    if (!reportNameTaken(session, dataPath, name.fileName) && take(name)) return name;
  }
  raiseError(errnum::fileAlreadyExists);
}

ReportName freeReportName(Session& session, const std::string& dataPath, const CalendarDate& date,
                          float counter) {
  return firstFreeReportName(session, dataPath, date, counter,
                             [](const ReportName&) { return true; });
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

// Everything the save writes, formed before anything is committed: the date read once, the
// report, its survey file and its document. A document that cannot be drawn is left out: the
// report and the survey file are saved without it.
FormedSave formSave(Session& session, const CalendarDate& date) {
  FormedSave save;
  save.date = date;
  save.report = formDiskReport(session.settings, session.data, save.date);
  save.surveyFile = surveyFileText(session.settings, session.data, save.date);
  SurveyDocument document = drawSurveyDocument(session, save.report);
  save.documentDrawn = document.drawn;
  save.document = std::move(document.bytes);
  save.documentProblem = std::move(document.problem);
  return save;
}

// The counter file of the data path, named with the day the path was prepared (one counter for
// the day of the start), or the save's own day before any was.
std::string counterInDataPath(const Session& session, const std::string& dataPath,
                              const FormedSave& save) {
  return counterFileName(dataPath, session.counterDay.value_or(save.date));
}

// The number in the counter file opened for update, read as the step `statement`. The whole
// file was read at the open, so there is nothing left to close. An empty file counts as a
// missing one, which the trap creates holding 1.
float readCounter(Session& session, int statement, const ReadFile& counter,
                  InputFile& counterFile) {
  float number = 1;
  saveStep(session, statement, &counter, [&] {
    counterFile.position = 0;
    if (!counterFile.bytes.empty()) number = readNumberItem(counterFile);
  });
  return number;
}

// Writes the counter's next number into its file opened for writing, as the step `statement`.
void writeCounter(Session& session, int statement, OutputFile* counterOut, float next) {
  saveWriteStep(session, statement, counterOut,
                [&] { writeNumber(openedFile(counterOut), next, LineEnd::yes); });
}

// After a report was put in place under a later name than the counter gave (another program
// took that one), the counter is advanced past it as well, unless it is past it already: it
// never goes back, and never stays behind a report.
void advanceCounterPast(Session& session, const std::string& counterName, float claimed) {
  Devices& devices = session.devices;
  const ReadFile counter{counterName, "1"};
  InputFile counterFile = saveStep(session, stmt::counterOpenAgain, &counter, [&] {
    return devices.openForUpdate(counterName, largestCounterFile);
  });
  const float number = readCounter(session, stmt::counterReadAgain, counter, counterFile);
  const bool past = number > claimed && number <= lastSequence + 1 && std::floor(number) == number;
  if (past) {
    devices.closeAllFiles();  // lets go of the counter
    return;
  }
  OutputFile* counterOut = saveStep(session, stmt::counterOpenForWritingAgain,
                                    [&] { return &devices.openForWriting(counterName); });
  writeCounter(session, stmt::counterWriteAgain, counterOut, claimed + 1);
  saveStep(session, stmt::counterCloseAgain, [&] { devices.closeFile(openedFile(counterOut)); });
}

// The save's report in its data path: the directory, the counter read and advanced, the report
// file opened, written and put in place under the first free name from its own, each name
// claimed at once and never over another file: two programs saving into one folder never
// replace each other's report. A name taken since it was found free moves the report on, and the
// counter with it. Each name is recorded before it is claimed. Returns the report file's name in
// the data path.
std::string commitReport(Session& session, const FormedSave& save, const std::string& dataPath,
                         SaveRecord* record) {
  Devices& devices = session.devices;
  if (hasDataDirectory(dataPath)) {
    saveStep(session, stmt::saveDataDirectory, [&] { devices.createDirectory(dataPath); });
  }
  const std::string counterName = counterInDataPath(session, dataPath, save);
  const ReadFile counter{counterName, "1"};
  // Held from here until the counter is written anew: another program saving into the same
  // folder reads the counter only once this one has advanced it.
  InputFile counterFile = saveStep(session, stmt::counterOpenForReading, &counter, [&] {
    return devices.openForUpdate(counterName, largestCounterFile);
  });
  const float number = readCounter(session, stmt::counterRead, counter, counterFile);
  ReportName name = saveStep(session, stmt::reportFileName,
                             [&] { return freeReportName(session, dataPath, save.date, number); });

  OutputFile* counterOut = saveStep(session, stmt::counterOpenForWriting,
                                    [&] { return &devices.openForWriting(counterName); });
  writeCounter(session, stmt::counterWrite, counterOut, name.counter + 1);
  saveStep(session, stmt::counterCloseAfterWriting,
           [&] { devices.closeFile(openedFile(counterOut)); });

  OutputFile* file = saveStep(session, stmt::reportFileOpen, [&] {
    name = freeReportName(session, dataPath, save.date, name.counter);
    return &devices.openNewForWriting(inDataPath(dataPath, name.fileName));
  });
  saveWriteStep(session, stmt::diskReport.date, file,
                [&] { openedFile(file).putText(save.report); });
  const float found = name.counter;
  saveStep(session, stmt::reportFileClose, [&] {
    OutputFile& report = openedFile(file);
    name = firstFreeReportName(
        session, dataPath, save.date, name.counter, [&](const ReportName& candidate) {
          if (record != nullptr) {
            record->recordSave({save.date, static_cast<int>(candidate.counter), dataPath});
          }
          return devices.closeFileAsNew(report, inDataPath(dataPath, candidate.fileName));
        });
  });
  if (name.counter != found) advanceCounterPast(session, counterName, name.counter);
  return name.fileName;
}

// The files beside the report, written under its name in the save's data path `dataPath` (a path
// given anew at one of them holds it and those after it): its survey file and its document (when
// one was drawn), each unless `kept` says it is there already.
template <class Kept>
void commitFilesBeside(Session& session, const FormedSave& save, std::string& dataPath,
                       const std::string& reportName, SavedFiles& saved, Kept&& kept) {
  const struct {
    std::string name;
    BesideReportSteps steps;
    bool refuseTakenAtOpen;
    const std::string& bytes;
    std::string& savedAs;
    bool formed;
  } files[] = {
      // The survey file's name was found free with the report's, so a file there now (put by
      // another program, or lying in a path given anew) is the fatal error 58 at its open.
      {surveyFileName(reportName),
       {stmt::surveyFileOpen, stmt::surveyFileWrite, stmt::surveyFileClose,
        stmt::surveyDataDirectory},
       true,
       save.surveyFile,
       saved.surveyFile,
       true},
      {surveyDocumentName(reportName),
       {stmt::surveyDocumentOpen, stmt::surveyDocumentWrite, stmt::surveyDocumentClose,
        stmt::surveyDocumentDataDirectory},
       false,
       save.document,
       saved.document,
       save.documentDrawn},
  };
  for (const auto& file : files) {
    if (!file.formed) continue;
    file.savedAs = kept(file.name) ? inDataPath(dataPath, file.name)
                                   : writeFileBesideReport(session, dataPath, file.name, file.steps,
                                                           file.refuseTakenAtOpen, file.bytes);
  }
}

// The save of a resumed data set whose earlier save was cut short after it had recorded its
// report: when that report is in place and holds this data set's report (the same bytes, formed
// again with the recorded date), what is missing beside it is completed (the counter past it,
// its survey file, its document) and no second report is written. None, with nothing done, when
// the report is not there (the earlier save never put it in place), is another one, or the
// recorded path cannot be used.
std::optional<SavedFiles> completeRecordedSave(Session& session, const FormedSave& save,
                                               const JournalSave& recorded) {
  Devices& devices = session.devices;
  const std::string reportName =
      reportFileName(recorded.date, static_cast<float>(recorded.sequence), session.data.runway);
  const std::string reportPath = inDataPath(recorded.dataPath, reportName);
  // A larger file is refused (passed over): it is not this data set's report. A recorded path
  // that cannot be used holds no report either: the path given anew for it is the one in force,
  // where the data set is saved anew.
  const auto found = attemptStep(*session.trap, stmt::findRecordedReport, nullptr, [&] {
    if (!devices.fileExists(reportPath)) return InputFile{};
    return devices.openForReading(reportPath, save.report.size());
  });
  if (found.value.bytes.empty() || found.value.bytes != save.report) return std::nullopt;
  std::string dataPath = recorded.dataPath;
  // Where the counter's path can no longer be used, the files beside the report follow the path
  // given anew, whose counter this report never took a number of.
  runInDataPath(session, dataPath, [&](bool givenAnew) {
    if (givenAnew) return;
    advanceCounterPast(session, counterInDataPath(session, dataPath, save),
                       static_cast<float>(recorded.sequence));
  });
  SavedFiles saved;
  saved.report = reportPath;
  // Only what is missing is written; what is there stays as the cut-short save left it. A path
  // given anew while that is looked for holds none of it.
  commitFilesBeside(session, save, dataPath, reportName, saved, [&](const std::string& name) {
    const auto there = attemptStep(*session.trap, stmt::findFilesBesideRecordedReport, nullptr,
                                   [&] { return devices.fileExists(inDataPath(dataPath, name)); });
    if (there.outcome == TrapOutcome::newDataPath) dataPath = session.settings.dataPath;
    return there.value;
  });
  return saved;
}

}  // namespace

CalendarDate reportDate(Session& session, const SaveRecord* record) {
  const std::optional<JournalSave> recorded =
      record != nullptr ? record->recordedSave() : std::nullopt;
  return recorded ? recorded->date : session.clock.today();
}

SavedFiles writeReportFile(Session& session, SaveRecord* record) {
  return writeReportFile(session, reportDate(session, record), record);
}

namespace {

SavedFiles commitSave(Session& session, const FormedSave& save, SaveRecord* record) {
  const std::optional<JournalSave> recorded =
      record != nullptr ? record->recordedSave() : std::nullopt;
  if (recorded) {
    if (std::optional<SavedFiles> completed = completeRecordedSave(session, save, *recorded)) {
      return *completed;
    }
  }
  // The path in force, also one given anew at the probe or for the recorded report. A path given
  // anew while the report is committed starts it again there from its directory on: the counter
  // and the names belong to the path.
  std::string dataPath = session.settings.dataPath;
  const std::string reportName = runInDataPath(
      session, dataPath, [&](bool) { return commitReport(session, save, dataPath, record); });
  SavedFiles saved;
  saved.report = inDataPath(dataPath, reportName);
  commitFilesBeside(session, save, dataPath, reportName, saved,
                    [](const std::string&) { return false; });
  return saved;
}

}  // namespace

SavedFiles writeReportFile(Session& session, const CalendarDate& date, SaveRecord* record) {
  // A save resumed after it recorded its report is formed again with the date it had.
  const FormedSave save = formSave(session, date);
  if (onFloppy(session.settings.dataPath)) askForFloppy(session);
  if (onFloppy(session.settings.dataPath)) probeWriteProtection(session);
  const SavedFiles saved = commitSave(session, save, record);
  // Told once the report and the survey file are in place: the save is done, and nothing of it
  // is tried again.
  if (!save.documentProblem.empty()) showDocumentNotice(session.console, save.documentProblem);
  return saved;
}

}  // namespace musurvey

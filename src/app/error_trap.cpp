#include "app/error_trap.h"

#include "errors/error_numbers.h"
#include "errors/statements.h"
#include "settings/data_path.h"
#include "text/number_forms.h"

namespace musurvey {
namespace {

// Runs one step of the trap's own, as the step `statement`: an error in it ends the program.
template <class Step>
void trapStep(int statement, Step&& step) {
  try {
    step();
  } catch (const RaisedError& inner) {
    throw TrapFailure{inner.number(), statement};
  }
}

void promptAndRepeat(Session& session, int statement, std::string_view message,
                     std::string_view prompt) {
  trapStep(statement, [&] {
    ConsoleScreen& console = session.console;
    console.writeText(message, LineEnd::yes);
    console.writeText("", LineEnd::yes);
    console.askText(prompt, PromptMark::no, LineEnd::yes);
  });
}

// A missing file is made holding the line its read step gives: an empty configuration, a
// counter whose next number is 1. Made only while it is still missing: another program that made
// it meanwhile (and may have advanced the counter already) keeps its file.
void createMissingFile(Devices& devices, const ReadFile& missing) {
  const std::string name(missing.name);
  OutputFile* file = nullptr;
  trapStep(stmt::trapCreateMissingFile, [&] { file = &devices.openForWriting(name); });
  trapStep(stmt::trapWriteMissingFile,
           [&] { writeText(*file, missing.whenMissing, LineEnd::yes); });
  trapStep(stmt::trapCloseMissingFile, [&] {
    if (!devices.closeFileAsNew(*file, name)) devices.closeAllFiles();  // discarded
  });
}

void discardShortFile(Devices& devices, const ReadFile& shortFile) {
  trapStep(stmt::trapCloseAllFiles, [&] { devices.closeAllFiles(); });
  trapStep(stmt::trapDeleteShortFile, [&] { devices.deleteFile(std::string(shortFile.name)); });
}

}  // namespace

TrapOutcome ErrorTrap::handleError(int errorNumber, int statement, const ReadFile* file) {
  Session& session = session_;
  if (busy_) throw TrapFailure{errorNumber, statement};
  busy_ = true;
  // Its own prompts are no answers of the data set: no observer (the journal) sees them.
  const ConsoleScreen::UnobservedAnswers unobserved(session.console);
  // The missing-file and short-file recoveries belong to the steps that read a file: a file
  // missing or cut short elsewhere (a probe gone, a drive that refuses new files) has no
  // recovery, and takes the fatal path instead of writing into some file read before.
  const bool aFileOfTheStep =
      errorNumber == errnum::fileNotFound || errorNumber == errnum::inputPastEnd;
  if (aFileOfTheStep && file == nullptr) throw FatalSignal{errorNumber, statement};
  TrapOutcome outcome = TrapOutcome::repeat;
  switch (errorNumber) {
    case errnum::deviceFault:
      promptAndRepeat(session, stmt::trapPrinterNotOnLine, "PRINTER IS NOT ON-LINE",
                      "STRIKE 'ENTER' AFTER CHECKING PRINTER");
      break;
    case errnum::outOfPaper:
      promptAndRepeat(session, stmt::trapPrinterOutOfPaper, "PRINTER IS OUT OF PAPER",
                      "STRIKE 'ENTER' AFTER CHECKING PRINTER");
      break;
    case errnum::diskNotReady:
    case errnum::deviceIoError:
      promptAndRepeat(session, stmt::trapDiskNotReady, "DISK NOT READY",
                      "STRIKE 'ENTER' AFTER CHECKING DISK");
      break;
    case errnum::permissionDenied:
      promptAndRepeat(session, stmt::trapDiskWriteProtected, "DISK WRITE-PROTECTED",
                      "STRIKE 'ENTER' AFTER CHECKING DISK");
      break;
    case errnum::fileNotFound:
      createMissingFile(session.devices, *file);
      break;
    case errnum::inputPastEnd:
      discardShortFile(session.devices, *file);
      busy_ = false;
      throw RestartSignal{};
    case errnum::pathFileAccessError:
      outcome = TrapOutcome::goOn;
      break;
    case errnum::pathNotFound:
    case errnum::badFileName:
      // The re-entry screen puts the path typed in the settings; the step that failed reads it.
      trapStep(stmt::trapPathReentry, [&] { reenterDataPath(session); });
      outcome = TrapOutcome::newDataPath;
      break;
    default:
      // The trap stays busy until endFatalPath, after the fatal report.
      throw FatalSignal{errorNumber, statement};
  }
  busy_ = false;
  return outcome;
}

void ErrorTrap::endFatalPath() {
  session_.devices.closeAllFiles();
  busy_ = false;
}

void writeFatalReport(Session& session, const FatalSignal& fatal) {
  ConsoleScreen& console = session.console;
  console.writeText("FATAL ERROR - PROGRAM STOPPED", LineEnd::yes);
  console.writeText("", LineEnd::yes);
  console.writeText("PLEASE RECORD THE FOLLOWING BEFORE CALLING FOR SUPPORT:", LineEnd::yes);
  console.writeText("", LineEnd::yes);
  console.writeText("ERROR NUMBER = ");
  console.writeText(wholeNumberText(fatal.errorNumber) + " ", LineEnd::yes);
  console.writeText("", LineEnd::yes);
  console.writeText("LINE NUMBER  = ");
  console.writeText(wholeNumberText(fatal.statement) + " ", LineEnd::yes);
  console.writeText("", LineEnd::yes);
}

void writeTrapFailureLine(Session& session, const TrapFailure& failure) {
  ConsoleScreen& console = session.console;
  console.writeText("", LineEnd::yes);
  console.writeText(std::string(errnum::standardText(failure.errorNumber)) + " in" +
                        wholeNumberText(failure.statement),
                    LineEnd::yes);
}

void writeTrapFailureReport(Session& session, const TrapFailure& failure) {
  writeTrapFailureLine(session, failure);
  session.console.writeText("PROGRAM ENDED", LineEnd::yes);
}

}  // namespace musurvey

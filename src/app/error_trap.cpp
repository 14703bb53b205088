#include "app/error_trap.h"

#include "errors/error_numbers.h"
#include "errors/statements.h"
#include "settings/data_path.h"
#include "text/number_forms.h"

namespace musurvey {
namespace {

void promptAndRepeat(Session& session, std::string_view message, std::string_view prompt) {
  ConsoleScreen& console = session.console;
  console.writeText(message, LineEnd::yes);
  console.writeText("", LineEnd::yes);
  console.askText(prompt, PromptMark::no, LineEnd::yes);
}

// A missing configuration file becomes an empty configuration, a missing counter file one
// whose next number is 1. Made only while it is still missing: another program that made it
// meanwhile (and may have advanced the counter already) keeps its file.
void createMissingFile(Devices& devices, const std::string& name, int& statement) {
  statement = stmt::trapCreateMissingFile;
  OutputFile& file = devices.openForWriting(name);
  statement = stmt::trapWriteMissingFile;
  writeText(file, name == "HEADER" ? "0" : "1", LineEnd::yes);
  statement = stmt::trapCloseMissingFile;
  if (!devices.closeFileAsNew(file, name)) devices.closeAllFiles();  // discarded
}

void discardShortFile(Devices& devices, const std::string& name, int& statement) {
  statement = stmt::trapCloseAllFiles;
  devices.closeAllFiles();
  statement = stmt::trapDeleteShortFile;
  devices.deleteFile(name);
}

}  // namespace

TrapOutcome ErrorTrap::handleError(int errorNumber, int statement, std::string_view readFile) {
  Session& session = session_;
  if (busy) throw TrapFailure{errorNumber, statement};
  busy = true;
  int trapStatement = stmt::trapPrinterNotOnLine;
  TrapOutcome outcome = TrapOutcome::repeat;
  // The missing-file and short-file recoveries belong to the steps that read a file: a file
  // missing or cut short elsewhere (a probe gone, a drive that refuses new files) has no
  // recovery, and takes the fatal path instead of writing into some file read before.
  const bool aFileOfTheStep =
      errorNumber == errnum::fileNotFound || errorNumber == errnum::inputPastEnd;
  if (aFileOfTheStep && readFile.empty()) throw FatalSignal{errorNumber, statement};
  try {
    switch (errorNumber) {
      case errnum::deviceFault:
        promptAndRepeat(session, "PRINTER IS NOT ON-LINE", "STRIKE 'ENTER' AFTER CHECKING PRINTER");
        break;
      case errnum::outOfPaper:
        trapStatement = stmt::trapPrinterOutOfPaper;
        promptAndRepeat(session, "PRINTER IS OUT OF PAPER",
                        "STRIKE 'ENTER' AFTER CHECKING PRINTER");
        break;
      case errnum::diskNotReady:
      case errnum::deviceIoError:
        trapStatement = stmt::trapDiskNotReady;
        promptAndRepeat(session, "DISK NOT READY", "STRIKE 'ENTER' AFTER CHECKING DISK");
        break;
      case errnum::permissionDenied:
        trapStatement = stmt::trapDiskWriteProtected;
        promptAndRepeat(session, "DISK WRITE-PROTECTED", "STRIKE 'ENTER' AFTER CHECKING DISK");
        break;
      case errnum::fileNotFound:
        createMissingFile(session.devices, std::string(readFile), trapStatement);
        break;
      case errnum::inputPastEnd:
        discardShortFile(session.devices, std::string(readFile), trapStatement);
        busy = false;
        throw RestartSignal{};
      case errnum::pathFileAccessError:
        outcome = TrapOutcome::goOn;
        break;
      case errnum::pathNotFound:
      case errnum::badFileName:
        trapStatement = stmt::trapPathReentry;
        ++session.pathReentries;
        reenterDataPath(session);
        break;
      default:
        // The trap stays busy until the closing question that follows the fatal report.
        throw FatalSignal{errorNumber, statement};
    }
  } catch (const RaisedError& inner) {
    throw TrapFailure{inner.number(), trapStatement};
  }
  busy = false;
  return outcome;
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

void writeTrapFailureReport(Session& session, const TrapFailure& failure) {
  ConsoleScreen& console = session.console;
  console.writeText("", LineEnd::yes);
  console.writeText(std::string(errnum::standardText(failure.errorNumber)) + " in" +
                        wholeNumberText(failure.statement),
                    LineEnd::yes);
  console.writeText("PROGRAM ENDED", LineEnd::yes);
}

}  // namespace musurvey

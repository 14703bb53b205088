// Host wiring: arguments, the terminal, the credit lines, the devices and the clock, then the
// program itself.
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/credits_file.h"
#include "app/evaluate_command.h"
#include "app/history_command.h"
#include "app/plot_command.h"
#include "app/program.h"
#include "app/saved_work_lines.h"
#include "documents/document_error.h"
#include "documents/document_font_files.h"
#include "documents/documents.h"
#include "journal/data_set_journal.h"
#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/device_table.h"
#include "platform/directory_lock.h"
#include "platform/font_files.h"
#include "platform/host_devices.h"
#include "platform/scripted_terminal.h"
#include "platform/stale_temporaries.h"
#include "platform/standard_streams.h"
#include "settings/configuration_file.h"

namespace {

using namespace musurvey;

// The credits file that the administrator edits, in the configuration directory of the
// installation the program belongs to (/etc/musurvey for one into /usr, PREFIX/etc/musurvey
// beside PREFIX/bin for another prefix or a packaged one); else the one beside the program (the
// build tree); else the one the installation shipped (PREFIX/share/musurvey); else the built-in
// lines. A program outside an installation takes the configured prefix's directories.
CreditLines readCreditLines() {
  std::error_code unknown;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  const auto directory = program.parent_path();
  const auto prefix = directory.parent_path();
  const auto installation = prefix / "share" / "musurvey";
  if (!directory.empty() && std::filesystem::exists(installation / "credits.txt", unknown)) {
    return readCreditsFile({configurationDirectory(prefix), directory, installation});
  }
  return readCreditsFile({MUSURVEY_SYSCONFDIR, directory, MUSURVEY_DATADIR});
}

std::unique_ptr<Terminal> makeTerminal() {
  if (isatty(STDIN_FILENO)) return std::make_unique<CursesTerminal>();
  return std::make_unique<ScriptedTerminal>(std::cin, std::cout);
}

// The files the program keeps in the current directory under their own names; their temporary
// files there are the program's own, and no other musurvey can be saving them (the lock).
bool isOwnFile(std::string_view name) {
  return name == configurationFileName || name == journalFileName || name == setAsideFileName ||
         isNumberedSetAsideName(name);
}

int run() {
  std::error_code unknown;
  const std::filesystem::path here = std::filesystem::current_path(unknown);
  const CreditLines credits = readCreditLines();
  SystemClock clock;
  DeviceTable table = defaultDeviceTable();
  if (auto problem = applyDevicesFile(table, here)) {
    std::cerr << "musurvey: " << *problem << '\n';
    return exitUsage;
  }
  // The paper, the fonts and the document module, found once: without the fonts or the module
  // the program runs all the same, tells so once, and saves every report without its document.
  // The module is only found here; it is loaded where a document is drawn, apart from the program.
  const DocumentSetup documents = hostDocumentSetup();
  // What is checked above only reads; from here on the directory is this program's. A lock that
  // cannot be had for another reason lets the program run, without a data set journal.
  DirectoryLock lock;
  const DirectoryLock::Outcome locked = lock.take(".");
  if (locked == DirectoryLock::Outcome::heldElsewhere) {
    std::cerr << "musurvey: musurvey is already running in this directory\n";
    return exitAlreadyRunning;
  }
  removeTemporaries(".", isOwnFile, std::chrono::seconds(0));
  // Every name is placed from the directory the process works in, not from its name: a rename
  // while the program runs changes nothing for it, and a directory made under the old name is
  // another program's.
  HostDevices devices(".", std::move(table), here);
  std::unique_ptr<Terminal> terminal = makeTerminal();
  const bool inTerminal = isatty(STDIN_FILENO);
  try {
    std::vector<SavedOutput> saved;
    const bool taken = locked == DirectoryLock::Outcome::taken;
    const int status = runProgram(
        *terminal, devices, clock, credits, [&] { return taken && lock.stillHeld(); }, &saved,
        documents);
    terminal.reset();
    // Below the last screen in a terminal; on standard error in scripted mode, whose standard
    // output holds the screens alone.
    if (status == exitNormal) {
      std::ostream& out = inTerminal ? std::cout : std::cerr;
      for (const std::string& line : savedWorkLines(saved)) out << line << '\n';
      out.flush();
    }
    return status;
  } catch (const InputEnded& ended) {
    terminal.reset();
    std::cerr << "musurvey: " << ended.what() << '\n';
    return exitInputEnded;
  } catch (const InterruptedBySignal& interrupted) {
    return 128 + interrupted.signalNumber;
  }
}

// The status after --help or --version: their text written whole (74, EX_IOERR, when standard
// output took it not, a full disk say, so that a script does not take a cut text for the whole).
int afterHelpText(int status) {
  std::cout.flush();
  if (status != 0 || std::cout) return status;
  std::cerr << "musurvey: (standard output): cannot be written\n";
  return exitOutputFailed;
}

}  // namespace

int main(int argc, char** argv) {
  openClosedStandardStreams();
  const ParsedCommandLine parsed = parseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.commandLine) return afterHelpText(parsed.exitStatus);
  std::ios::sync_with_stdio(false);
  try {
    const CommandLine& commandLine = *parsed.commandLine;
    if (commandLine.command != CommandLine::Command::interactive) {
      SystemClock clock;
      std::error_code unknown;
      const std::filesystem::path here = std::filesystem::current_path(unknown);
      HostDevices devices(here, defaultDeviceTable());
      CommandHost host{std::cin, std::cout, std::cerr, clock, devices};
      switch (commandLine.command) {
        case CommandLine::Command::plot:
          return runPlotCommand(commandLine.plot, host);
        case CommandLine::Command::history:
          return runHistoryCommand(commandLine.history, host);
        case CommandLine::Command::compare:
          return runCompareCommand(commandLine.compare, host);
        default:
          break;
      }
      return runEvaluateCommand(commandLine.evaluate, host);
    }
    return run();
  } catch (const std::exception& failure) {
    std::cerr << "musurvey: " << failure.what() << '\n';
    return 1;
  } catch (...) {
    std::cerr << "musurvey: unexpected failure\n";
    return 1;
  }
}

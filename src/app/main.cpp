// Host wiring: arguments, the terminal, the credit lines, the devices and the clock, then the
// program itself.
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/credits_file.h"
#include "app/program.h"
#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "platform/scripted_terminal.h"

namespace {

using namespace musurvey;

constexpr char usageLine[] = "usage: musurvey [--help | --version]";

// The credits file beside the program (the build tree), else the one of the installation the
// program belongs to (PREFIX/share/musurvey beside PREFIX/bin, also when the installation was
// made into another prefix or packaged), else the one of the configured prefix, else the
// built-in lines.
CreditLines readCreditLines() {
  std::error_code unknown;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  const auto directory = program.parent_path();
  const auto installation = directory.parent_path() / "share" / "musurvey";
  if (!directory.empty() && std::filesystem::exists(installation / "credits.txt", unknown)) {
    return readCreditsFile(directory, installation);
  }
  return readCreditsFile(directory, MUSURVEY_DATADIR);
}

std::unique_ptr<Terminal> makeTerminal() {
  if (isatty(STDIN_FILENO)) return std::make_unique<CursesTerminal>();
  return std::make_unique<ScriptedTerminal>(std::cin, std::cout);
}

int run() {
  const CreditLines credits = readCreditLines();
  SystemClock clock;
  DeviceTable table = defaultDeviceTable();
  std::error_code unknown;
  const std::filesystem::path here = std::filesystem::current_path(unknown);
  if (auto problem = applyDevicesFile(table, here)) {
    std::cerr << "musurvey: " << *problem << '\n';
    return exitUsage;
  }
  HostDevices devices(here, std::move(table));
  std::unique_ptr<Terminal> terminal = makeTerminal();
  try {
    return runProgram(*terminal, devices, clock, credits);
  } catch (const InputEnded& ended) {
    terminal.reset();
    std::cerr << "musurvey: " << ended.what() << '\n';
    return exitInputEnded;
  } catch (const InterruptedBySignal& interrupted) {
    return 128 + interrupted.signalNumber;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::cout
          << usageLine << "\n\n"
          << "Evaluates runway friction surveys: type in the Mu readings of each run and get\n"
             "the friction evaluation report on the printer or on disk. The program takes\n"
             "no arguments; the settings are kept in the file HEADER in the current\n"
             "directory.\n";
      return 0;
    }
    if (argc == 2 && argument == "--version") {
      std::cout << "musurvey " << MUSURVEY_VERSION << '\n';
      return 0;
    }
    std::cerr << usageLine << '\n';
    return exitUsage;
  }
  std::ios::sync_with_stdio(false);
  try {
    return run();
  } catch (const std::exception& failure) {
    std::cerr << "musurvey: " << failure.what() << '\n';
    return 1;
  } catch (...) {
    std::cerr << "musurvey: unexpected failure\n";
    return 1;
  }
}

// Recoveries of the error trap seen through whole runs of the program: what the operator sees
// and what happens to the data set and the files afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/program.h"
#include "errors/error_numbers.h"
#include "platform/scripted_terminal.h"
#include "support/memory_devices.h"
#include "support/program_on_memory.h"
#include "support/screen_dumps.h"

namespace musurvey {
namespace {

using testing::ScreenDump;
using Op = testing::DeviceOperation;

const std::string confirmedHeader =
    "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";
const std::string counterName = "C:\\MUDATA\\12219300.";

std::string dataSet(const std::string& runway, const std::string& destination) {
  return runway + "\nNOTE\nF\n\nS\n60\n50\n60\nX\nY\nN\n" + destination + "\n";
}

using testing::ProgramRun;

struct ProgramOnFaults : testing::ProgramOnMemory {
  ProgramOnFaults() : ProgramOnMemory(confirmedHeader) {}
};

const ScreenDump& screenShowing(const ProgramRun& run, const std::string& text) {
  for (const ScreenDump& screen : run.screens) {
    if (screen.text().find(text) != std::string::npos) return screen;
  }
  throw std::runtime_error("no screen shows " + text);
}

// After a fatal error the closing question comes below the report and the credits; the next
// data set finds the files closed, the half-written report discarded and the trap ready, so a
// switched-off printer gets its prompt instead of ending the program.
TEST(Recovery, FatalErrorLeavesTheNextDataSetWorking) {
  ProgramOnFaults p;
  p.devices.failNext({.operation = Op::write,
                      .errorNumber = errnum::diskFull,
                      .nameContains = "12219301.09L",
                      .fromByte = 200});
  p.devices.failNext({Op::openPrinter, errnum::deviceFault});
  // "Y" offers the data set that the fatal error cut short; "N" sets it aside.
  const ProgramRun run =
      p.run("\n" + dataSet("09L", "D") + "Y\nN\n" + dataSet("09R", "B") + "\nN\n");
  EXPECT_EQ(run.status, exitNormal);
  screenShowing(run, "AN UNFINISHED DATA SET WAS FOUND.");
  EXPECT_NE(p.devices.files["DATASET.BAK"].find(" 09L\r\n"), std::string::npos);
  EXPECT_EQ(p.devices.files.count("DATASET.JNL"), 0u);

  const ScreenDump& fatal = screenShowing(run, "FATAL ERROR - PROGRAM STOPPED");
  EXPECT_NE(fatal.text().find("ERROR NUMBER =  61"), std::string::npos);
  EXPECT_NE(fatal.text().find("Address any comments or questions to:"), std::string::npos);
  EXPECT_EQ(fatal.line(22), "    DO YOU WANT TO EVALUATE ANOTHER DATA SET?  (Y or N)");
  EXPECT_EQ(fatal.line(23), "?");

  EXPECT_EQ(p.devices.files.count("C:\\MUDATA\\12219301.09L"), 0u);  // never half in place
  screenShowing(run, "PRINTER IS NOT ON-LINE");
  EXPECT_NE(p.devices.printed.find("RUNWAY 09R"), std::string::npos);
  EXPECT_NE(p.devices.files["C:\\MUDATA\\12219302.09R"].find("RUNWAY 09R"), std::string::npos);
  EXPECT_EQ(p.devices.files[counterName], " 3 \r\n");
}

TEST(Recovery, FatalReportNamesTheStatementOfTheFailedStep) {
  ProgramOnFaults p;
  p.devices.failNext({Op::closeFile, errnum::diskFull, "12219301.09L"});
  const ProgramRun run = p.run("\n" + dataSet("09L", "D") + "N\n");
  const ScreenDump& fatal = screenShowing(run, "FATAL ERROR - PROGRAM STOPPED");
  EXPECT_NE(fatal.text().find("LINE NUMBER  =  8080"), std::string::npos) << fatal.text();
}

// An empty counter file counts as a missing one: the report is 01 and the data set goes on. (It
// once restarted the configuration, which formed the counter name again with the runway in it:
// the name of a report made as the 100th of a day, read as a counter and overwritten.)
TEST(Recovery, EmptyCounterFileIsAMissingOneAndTheDataSetGoesOn) {
  ProgramOnFaults p;
  p.devices.files[counterName] = "";
  const std::string oldReport = "A REPORT OF THE OLD COUNTER\r\n";
  p.devices.files["C:\\MUDATA\\12219300.09L"] = oldReport;
  const ProgramRun run = p.run("\n" + dataSet("09L", "D") + "N\n");
  EXPECT_EQ(run.status, exitNormal);
  int confirmations = 0;
  for (const ScreenDump& screen : run.screens) {
    if (screen.text().find("IS THIS INFORMATION CORRECT?") != std::string::npos) ++confirmations;
  }
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(p.devices.files[counterName], " 2 \r\n");
  EXPECT_NE(p.devices.files["C:\\MUDATA\\12219301.09L"].find("RUNWAY 09L"), std::string::npos);
  EXPECT_EQ(p.devices.files["C:\\MUDATA\\12219300.09L"], oldReport);
}

// A read-only HEADER holding 0: the setup ends in the fatal-error report (the refused open is
// passed over, its first write is to no file). "Y" then starts the data set, not the setup
// screens again, which would fail the same way for ever.
TEST(Recovery, FatalErrorWhileConfiguringLeadsToTheDataSet) {
  ProgramOnFaults p;
  p.devices.files["HEADER"] = "0\r\n";
  p.devices.failNext({.operation = Op::openForWriting,
                      .errorNumber = errnum::pathFileAccessError,
                      .nameContains = "HEADER",
                      .times = testing::DeviceFault::everyTime});
  const ProgramRun run = p.run("KENNEDY\n2\nB\n1\nC:\\MUDATA\n\nY\n" + dataSet("09L", "D") + "N\n");
  EXPECT_EQ(run.status, exitNormal);
  const ScreenDump& fatal = screenShowing(run, "FATAL ERROR - PROGRAM STOPPED");
  EXPECT_NE(fatal.text().find("LINE NUMBER  =  1440"), std::string::npos) << fatal.text();
  int airportScreens = 0;
  for (const ScreenDump& screen : run.screens) {
    if (screen.text().find("ENTER THE AIRPORT NAME.") != std::string::npos) ++airportScreens;
  }
  EXPECT_EQ(airportScreens, 1);
  EXPECT_EQ(p.devices.files["HEADER"], "0\r\n");
  EXPECT_NE(p.devices.files["C:\\MUDATA\\12219301.09L"].find("KENNEDY"), std::string::npos);
}

// An error inside the trap's own recovery ends the program with a report that names it.
TEST(Recovery, ErrorInsideTheTrapEndsTheProgram) {
  ProgramOnFaults p;
  p.devices.files.erase("HEADER");
  p.devices.failNext({Op::openForWriting, errnum::diskFull, "HEADER"});
  const ProgramRun run = p.run("");
  EXPECT_EQ(run.status, exitTrapFailure);
  EXPECT_NE(run.screens.back().text().find("Disk full in 8700"), std::string::npos)
      << run.screens.back().text();
}

}  // namespace
}  // namespace musurvey

// The report on the host's files and printer ports, in a scratch directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "report/destination.h"
#include "report/disk_output.h"
#include "session/session.h"
#include "support/fixed_clock.h"
#include "support/golden.h"
#include "support/report_data.h"
#include "support/scripted_console.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct HostFixture {
  explicit HostFixture(const std::string& answers = "") : console(answers) {
    std::string pattern = (fs::temp_directory_path() / "musurvey-report-XXXXXX").string();
    scratch = ::mkdtemp(pattern.data());
    table = defaultDeviceTable();
  }
  ~HostFixture() { fs::remove_all(scratch); }

  Session& start(const std::string& dataPath = "C:\\MUDATA") {
    devices.emplace(scratch, table);
    armed.emplace(console.console, *devices, clock);
    Session* session = &armed->session;
    testing::fillSingleRunSurvey(*session);
    session->settings.dataPath = dataPath;
    session->settings.printerPort = "1";
    return *session;
  }
  std::string row(int number) const { return console.row(number); }

  fs::path scratch;
  DeviceTable table;
  testing::ScriptedConsole console;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  std::optional<HostDevices> devices;
  std::optional<testing::ArmedSession> armed;
};

TEST(HostReport, ReportFilesAndTheCounterLandInTheDataDirectory) {
  HostFixture f;
  fs::create_directory(f.scratch / "MUDATA");
  Session& session = f.start();
  writeReportFile(session);
  session.data.runway = "09/27";
  writeReportFile(session);
  session.data.runway = "";
  writeReportFile(session);

  EXPECT_EQ(contentOf(f.scratch / "MUDATA" / "03079600."), " 4 \r\n");
  const std::string first = contentOf(f.scratch / "MUDATA" / "03079601.09L");
  EXPECT_EQ(first, testing::goldenBytes("report/golden/single_run_disk.golden", first));
  EXPECT_TRUE(fs::exists(f.scratch / "MUDATA" / "03079602.0927"));
  EXPECT_TRUE(fs::exists(f.scratch / "MUDATA" / "03079603."));
  for (const char* survey : {"03079601.09L.csv", "03079602.0927.csv", "03079603..csv"}) {
    EXPECT_TRUE(fs::exists(f.scratch / "MUDATA" / survey)) << survey;
  }
  for (const char* document : {"03079601.09L.pdf", "03079602.0927.pdf", "03079603..pdf"}) {
    EXPECT_TRUE(contentOf(f.scratch / "MUDATA" / document).starts_with("%PDF-")) << document;
  }
  int entries = 0;
  for (const auto& entry : fs::recursive_directory_iterator(f.scratch)) {
    (void)entry;
    ++entries;
  }
  // MUDATA with the counter and three reports with their survey files and documents.
  EXPECT_EQ(entries, 11);
}

TEST(HostReport, ATakenNameOnDiskIsNeverReplaced) {
  HostFixture f;
  fs::create_directory(f.scratch / "MUDATA");
  std::ofstream(f.scratch / "MUDATA" / "03079600.", std::ios::binary) << " 1 \r\n";
  std::ofstream(f.scratch / "MUDATA" / "03079601.09L", std::ios::binary) << "earlier";
  Session& session = f.start();
  writeReportFile(session);
  EXPECT_EQ(contentOf(f.scratch / "MUDATA" / "03079601.09L"), "earlier");
  EXPECT_TRUE(fs::exists(f.scratch / "MUDATA" / "03079602.09L"));
  EXPECT_EQ(contentOf(f.scratch / "MUDATA" / "03079600."), " 3 \r\n");
}

// The data directory removed while a data set was typed: the save makes it again, without a
// word. (The counter and report names were fixed at start-up and the directory never made
// again, so the path re-entry came back after every answer.)
TEST(HostReport, ARemovedDataDirectoryIsMadeAgainForTheSave) {
  HostFixture f("\n\n\n");
  Session& session = f.start();
  writeReportFile(session);
  EXPECT_EQ(f.row(1), "");
  EXPECT_EQ(contentOf(f.scratch / "MUDATA" / "03079600."), " 2 \r\n");
  EXPECT_TRUE(fs::exists(f.scratch / "MUDATA" / "03079601.09L"));
}

// A directory that cannot be made (its parent is gone) leads to the path re-entry; the new path
// is made and gets the counter and the report.
TEST(HostReport, AnUnusableDataPathIsReenteredAndTheNewOneUsed) {
  HostFixture f("C:\\OTHER\n\n\n");
  Session& session = f.start("C:\\GONE\\MUDATA");
  writeReportFile(session);
  EXPECT_EQ(f.row(1), "         UNABLE TO CREATE DIRECTORY");
  EXPECT_EQ(contentOf(f.scratch / "OTHER" / "03079600."), " 2 \r\n");
  EXPECT_TRUE(fs::exists(f.scratch / "OTHER" / "03079601.09L"));
  EXPECT_FALSE(fs::exists(f.scratch / "GONE"));
}

TEST(HostReport, PrinterOnAPlainFileReceivesThePrinterBytes) {
  HostFixture f("P\n");
  f.table.printers[0] = PrinterTarget{PrinterTarget::Kind::file, "printed.txt", {}};
  chooseDestination(f.start());
  const std::string printed = contentOf(f.scratch / "printed.txt");
  EXPECT_EQ(printed, testing::goldenBytes("report/golden/single_run_printer.golden", printed));
}

TEST(HostReport, PrinterOutOfPaperPromptsAndSendsTheStepAgain) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  HostFixture f("P\n\n");
  f.table.printers[0] = PrinterTarget{PrinterTarget::Kind::device, "/dev/full", {}};
  Session& session = f.start();
  // Paper never comes back: the first step fails, the prompt follows, and after one RETURN the
  // scripted input ends the program while it waits at the second prompt.
  EXPECT_THROW(chooseDestination(session), InputEnded);
  EXPECT_EQ(f.row(18), "PRINTER IS OUT OF PAPER");
  EXPECT_EQ(f.row(20), "STRIKE 'ENTER' AFTER CHECKING PRINTER");
  EXPECT_EQ(f.row(21), "PRINTER IS OUT OF PAPER");
  EXPECT_EQ(f.row(23), "STRIKE 'ENTER' AFTER CHECKING PRINTER");
  EXPECT_EQ(f.armed->trap.lastStatement, 6890);
}

TEST(HostReport, AMissingPrinterIsNotOnLine) {
  HostFixture f("P\n\n");
  f.table.printers[0] =
      PrinterTarget{PrinterTarget::Kind::device, (f.scratch / "no-such-lp").string(), {}};
  Session& session = f.start();
  EXPECT_THROW(chooseDestination(session), InputEnded);
  EXPECT_EQ(f.row(18), "PRINTER IS NOT ON-LINE");
  EXPECT_EQ(f.row(20), "STRIKE 'ENTER' AFTER CHECKING PRINTER");
  EXPECT_EQ(f.armed->trap.lastStatement, 6870);
}

}  // namespace
}  // namespace musurvey

#include "platform/host_printer_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/host_devices.h"
#include "support/host_files.h"
#include "support/program_run.h"
#include "support/raised_number.h"

namespace musurvey {
namespace {

using testing::raisedNumber;
using testing::readHostFile;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

class HostPrinterTest : public ::testing::Test {
 protected:
  // Host devices whose LPT1 is given by a DEVICES line.
  HostDevices& withLpt1(const std::string& target) {
    DeviceTable table = defaultDeviceTable();
    const auto problem = applyDevicesText(table, "LPT1: " + target + "\n");
    EXPECT_FALSE(problem) << *problem;
    devices = std::make_unique<HostDevices>(scratch.path(), table);
    devices->setPrinterTimeout(milliseconds(300));
    return *devices;
  }
  std::string spoolScript() {
    const fs::path script = scratch.path() / "spool.sh";
    testing::writeHostFile(script, "cat >> \"$1\"\n");
    return "| /bin/sh " + script.string() + " " + (scratch.path() / "spooled").string();
  }

  testing::ScratchDirectory scratch;
  std::unique_ptr<HostDevices> devices;
};

TEST_F(HostPrinterTest, APlainFileCollectsTheBytesOfEveryReport) {
  HostDevices& host = withLpt1("printed.txt");  // relative to the current directory
  for (const char* name : {"lpt1:", "LPT1:"}) {
    PrinterPort& printer = host.openPrinter(name);
    printer.send("\r\nA\r\x0c");
    printer.send("\r\n");
    host.closePrinter();
  }
  EXPECT_EQ(readHostFile(scratch.path() / "printed.txt"), "\r\nA\r\x0c\r\n\r\nA\r\x0c\r\n");
}

TEST_F(HostPrinterTest, AFullDeviceIsOutOfPaper) {
  HostDevices& host = withLpt1("/dev/full");
  PrinterPort& printer = host.openPrinter("lpt1:");
  EXPECT_EQ(raisedNumber([&] { printer.send("REPORT\r\n"); }), 27);
  host.closePrinter();
}

TEST_F(HostPrinterTest, AMissingDeviceIsNotOnLine) {
  HostDevices& host = withLpt1("/dev/musurvey-no-such-printer");
  EXPECT_EQ(raisedNumber([&] { host.openPrinter("lpt1:"); }), 25);
  // Nothing stays open: the next attempt fails the same way, not with "already open".
  EXPECT_EQ(raisedNumber([&] { host.openPrinter("lpt1:"); }), 25);
}

TEST_F(HostPrinterTest, NamesOtherThanLpt1To3AreNoPrinter) {
  HostDevices& host = withLpt1("printed.txt");
  for (const char* name :
       {"lpt0:", "lpt4:", "lpt:", "lpt1", "lptx:", "prn", "", "lpt11:", "lpt1:x"}) {
    EXPECT_EQ(raisedNumber([&] { host.openPrinter(name); }), 52) << name;
  }
}

TEST_F(HostPrinterTest, OnePrinterIsOpenAtATimeAndCloseAllFilesClosesIt) {
  HostDevices& host = withLpt1("printed.txt");
  host.openPrinter("lpt1:").send("X");
  EXPECT_EQ(raisedNumber([&] { host.openPrinter("lpt1:"); }), 55);
  host.closeAllFiles();
  host.openPrinter("lpt1:").send("Y");
  host.closePrinter();
  EXPECT_EQ(readHostFile(scratch.path() / "printed.txt"), "XY");
}

TEST_F(HostPrinterTest, ASpoolerIsFedTheBytesOnItsStandardInput) {
  HostDevices& host = withLpt1(spoolScript());
  PrinterPort& printer = host.openPrinter("lpt1:");
  std::string report;
  for (int row = 0; row < 2000; ++row) report += "  500     52 *  \r";  // more than a pipe holds
  printer.send(report);
  printer.send("\x0c\r\n");
  host.closePrinter();
  EXPECT_EQ(readHostFile(scratch.path() / "spooled"), report + "\x0c\r\n");
}

TEST_F(HostPrinterTest, ASpoolerThatCannotStartIsNotOnLine) {
  for (const char* command : {"| /nonexistent/lp -d office", "| musurvey-no-such-spooler"}) {
    HostDevices& host = withLpt1(command);
    EXPECT_EQ(raisedNumber([&] { host.openPrinter("lpt1:"); }), 25) << command;
    EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 0) << command;  // nothing is open
  }
}

// A spooler that ends in failure gives 25 at the close, and at the send as well when it is gone
// before the bytes reach it.
TEST_F(HostPrinterTest, ASpoolerThatFailsIsNotOnLine) {
  const fs::path killed = scratch.path() / "killed.sh";
  testing::writeHostFile(killed, "kill -9 $$\n");
  for (const std::string& command : {std::string("| false"), "| /bin/sh " + killed.string()}) {
    HostDevices& host = withLpt1(command);
    PrinterPort& printer = host.openPrinter("lpt1:");
    const int atSend = raisedNumber([&] { printer.send("R\r\n"); });
    const int atClose = raisedNumber([&] { host.closePrinter(); });
    EXPECT_TRUE(atSend == 0 || atSend == 25) << command << " " << atSend;
    EXPECT_EQ(atClose, 25) << command;
    host.closeAllFiles();
  }
}

// A spooler that quits without reading makes the write fail (EPIPE), not end the program.
TEST_F(HostPrinterTest, ASpoolerThatStopsReadingIsNotOnLine) {
  HostDevices& host = withLpt1("| true");
  PrinterPort& printer = host.openPrinter("lpt1:");
  EXPECT_EQ(raisedNumber([&] { printer.send(std::string(1 << 20, 'X')); }), 25);
  host.closeAllFiles();
}

TEST_F(HostPrinterTest, APrinterThatTakesNothingDoesNotHangTheProgram) {
  HostDevices& host = withLpt1("| sleep 10");  // reads nothing, does not exit
  const auto start = std::chrono::steady_clock::now();
  PrinterPort& printer = host.openPrinter("lpt1:");
  EXPECT_EQ(raisedNumber([&] { printer.send(std::string(1 << 20, 'X')); }), 25);
  EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 25);  // the next one does not finish
  host.closeAllFiles();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::seconds(3));
}

TEST_F(HostPrinterTest, AfterAFailedSendTheRepeatStartsANewSpoolerJob) {
  const fs::path flag = scratch.path() / "ready";
  const fs::path script = scratch.path() / "flaky.sh";
  // The first job refuses (the spooler is not ready); later jobs are collected.
  testing::writeHostFile(script, "if [ -e " + flag.string() + " ]; then cat >> " +
                                     (scratch.path() / "spooled").string() + "; else exit 1; fi\n");
  HostDevices& host = withLpt1("| /bin/sh " + script.string());
  PrinterPort& printer = host.openPrinter("lpt1:");
  EXPECT_EQ(raisedNumber([&] { printer.send(std::string(1 << 20, 'X')); }), 25);
  testing::writeHostFile(flag, "");
  printer.send("LINE\r\n");
  host.closePrinter();
  EXPECT_EQ(readHostFile(scratch.path() / "spooled"), "LINE\r\n");
}

TEST_F(HostPrinterTest, AJobThatFailsAtTheCloseIsHandedWholeToTheNextSpooler) {
  const fs::path flag = scratch.path() / "ready";
  const fs::path script = scratch.path() / "flaky.sh";
  // The first job is read and then refused; later jobs are collected.
  testing::writeHostFile(script, "if [ -e " + flag.string() + " ]; then cat >> " +
                                     (scratch.path() / "spooled").string() +
                                     "; else cat > /dev/null; exit 1; fi\n");
  HostDevices& host = withLpt1("| /bin/sh " + script.string());
  PrinterPort& printer = host.openPrinter("lpt1:");
  printer.send("\r\nFRICTION EVALUATION\r\n");
  printer.send("\x0c\r\n");
  EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 25);
  testing::writeHostFile(flag, "");
  host.closePrinter();
  EXPECT_EQ(readHostFile(scratch.path() / "spooled"), "\r\nFRICTION EVALUATION\r\n\x0c\r\n");
  EXPECT_EQ(raisedNumber([&] { printer.send("X"); }), 52);  // closed now
}

}  // namespace
}  // namespace musurvey

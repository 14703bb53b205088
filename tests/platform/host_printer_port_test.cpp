#include "platform/host_printer_port.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host_devices.h"
#include "support/environment_change.h"
#include "support/host_files.h"
#include "support/program_run.h"
#include "support/raised_number.h"

namespace musurvey {
namespace {

using testing::EnvironmentChange;
using testing::raisedNumber;
using testing::readHostFile;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The devices keep the program's own printer timeout (30 seconds), so that a spooler which does
// its job has all the time a loaded machine takes to start it; a test of the timeout sets a
// short one.
class HostPrinterTest : public ::testing::Test {
 protected:
  // Host devices whose LPT1 is given by a DEVICES line.
  HostDevices& withLpt1(const std::string& target) {
    DeviceTable table = defaultDeviceTable();
    const auto problem = applyDevicesText(table, "LPT1: " + target + "\n");
    EXPECT_FALSE(problem) << *problem;
    devices = std::make_unique<HostDevices>(scratch.path(), table);
    return *devices;
  }
  std::string spoolScript() {
    const fs::path script = scratch.path() / "spool.sh";
    testing::writeHostFile(script, "cat >> \"$1\"\n");
    return "| /bin/sh " + script.string() + " " + (scratch.path() / "spooled").string();
  }

  // Host devices whose LPT1 is a port that DEVICES does not name, with `device` as its device
  // file.
  HostDevices& withSystemLpt1(const fs::path& device) {
    DeviceTable table = defaultDeviceTable();
    table.printers[0].path = device.string();
    devices = std::make_unique<HostDevices>(scratch.path(), table);
    return *devices;
  }

  testing::ScratchDirectory scratch;
  std::unique_ptr<HostDevices> devices;
};

// The state of a process by its id: 'R', 'S', 'Z' (ended, not yet reaped), ... or 0 when gone.
char processState(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const std::size_t end = line.rfind(')');
  return end == std::string::npos || end + 2 >= line.size() ? 0 : line[end + 2];
}

// Limits the size of the files this process writes (RLIMIT_FSIZE) while it lives, with
// SIGXFSZ ignored so that a write past the limit fails with EFBIG instead of ending the test.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    set(bytes);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  void lift() { set(saved_.rlim_cur); }

 private:
  void set(rlim_t bytes) {
    const rlimit limit{bytes, saved_.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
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
  host.closeAllFiles();  // the recovery drops the report under way
  host.openPrinter("lpt1:").send("Y");
  host.closePrinter();
  EXPECT_EQ(readHostFile(scratch.path() / "printed.txt"), "Y");
}

// A plain file and a spooler get the report once it is complete, at the close: nothing of it
// before, so that a repeated step cannot print anything twice.
TEST_F(HostPrinterTest, APlainFileOrASpoolerIsHandedTheJobAtTheClose) {
  for (const std::string& target : {std::string("spooled"), spoolScript()}) {
    HostDevices& host = withLpt1(target);
    PrinterPort& printer = host.openPrinter("lpt1:");
    printer.send("\r\nMIDWAY INTL\r\n");
    printer.send("\x0c\r\n");
    EXPECT_EQ(readHostFile(scratch.path() / "spooled").value_or(""), "") << target;
    host.closePrinter();
    EXPECT_EQ(readHostFile(scratch.path() / "spooled"), "\r\nMIDWAY INTL\r\n\x0c\r\n") << target;
    fs::remove(scratch.path() / "spooled");
  }
}

// What the operator is told the report reached, for every kind of target; a system port that
// has its device file names that file.
TEST_F(HostPrinterTest, TheDestinationNamesWhatThePortReached) {
  const std::string here = scratch.path().string();
  const std::pair<std::string, std::string> cases[] = {
      {"printed.txt", "the file " + here + "/printed.txt"},
      {"/dev/null", "/dev/null"},
      {"cups office", "the CUPS queue office"},
      {"cups", "the CUPS default destination"},
      {"| lpr -P annex", "the spooler lpr -P annex"},
  };
  for (const auto& [target, expected] : cases) {
    PrinterPort& printer = withLpt1(target).openPrinter("lpt1:");
    EXPECT_EQ(printer.destination(), expected) << target;
    devices.reset();  // closed unprinted: nothing is started
  }
  const fs::path device = scratch.path() / "lp0";
  testing::writeHostFile(device, "");
  EXPECT_EQ(withSystemLpt1(device).openPrinter("lpt1:").destination(), device.string());
  devices->closePrinter();
}

// A device file takes the bytes as they come: what it printed stays printed.
TEST_F(HostPrinterTest, ASystemPortWithItsDeviceFilePrintsThere) {
  const fs::path device = scratch.path() / "lp0";
  testing::writeHostFile(device, "");
  HostDevices& host = withSystemLpt1(device);
  PrinterPort& printer = host.openPrinter("lpt1:");
  printer.send("REPORT\r\n");
  EXPECT_EQ(readHostFile(device), "REPORT\r\n");
  host.closePrinter();
}

// No device file, and a CUPS client whose scheduler is not running (and that has no default of
// its own: no lpoptions, no LPDEST or PRINTER).
TEST_F(HostPrinterTest, ASystemPortWithoutDeviceOrDefaultDestinationIsNotOnLine) {
  const EnvironmentChange cups({{"CUPS_SERVER", (scratch.path() / "no-scheduler.sock").string()},
                                {"CUPS_SERVERROOT", scratch.path().string()},
                                {"HOME", scratch.path().string()},
                                {"LPDEST", std::nullopt},
                                {"PRINTER", std::nullopt}});
  HostDevices& host = withSystemLpt1(scratch.path() / "no-lp0");
  EXPECT_EQ(raisedNumber([&] { host.openPrinter("lpt1:"); }), 25);
  EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 0);  // nothing is open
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

// A spooler that cannot start, fails, is killed, stops reading or takes nothing: 25 at the close,
// and again at the repeated close while it stays so; none hangs the program.
TEST_F(HostPrinterTest, ASpoolerThatRefusesTheJobIsNotOnLine) {
  const fs::path killed = scratch.path() / "killed.sh";
  testing::writeHostFile(killed, "kill -9 $$\n");
  const std::string big(1 << 20, 'X');
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& command :
       {std::string("| /nonexistent/lp -d office"), std::string("| musurvey-no-such-spooler"),
        std::string("| false"), "| /bin/sh " + killed.string(), std::string("| true"),
        std::string("| sleep 10")}) {
    HostDevices& host = withLpt1(command);
    host.setPrinterTimeout(milliseconds(300));  // for the one that sleeps
    PrinterPort& printer = host.openPrinter("lpt1:");
    EXPECT_EQ(raisedNumber([&] { printer.send(big); }), 0) << command;
    EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 25) << command;
    EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 25) << command;
    host.closeAllFiles();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A spooler that does not finish in time is ended with every process it started.
TEST_F(HostPrinterTest, ASpoolerThatRunsOutOfTimeIsEndedWithItsChildren) {
  const fs::path script = scratch.path() / "spool.sh";
  const fs::path childPid = scratch.path() / "child.pid";
  testing::writeHostFile(script, "sleep 30 &\necho $! > " + childPid.string() + ".tmp\nmv " +
                                     childPid.string() + ".tmp " + childPid.string() +
                                     "\nsleep 30\n");
  HostDevices& host = withLpt1("| /bin/sh " + script.string());
  host.setPrinterTimeout(milliseconds(1000));  // time for a busy machine to start the child
  PrinterPort& printer = host.openPrinter("lpt1:");
  printer.send("REPORT\r\n");
  EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 25);
  const std::optional<std::string> pid = readHostFile(childPid);
  ASSERT_TRUE(pid && !pid->empty());
  const std::string child = pid->substr(0, pid->find('\n'));
  // SIGKILL takes effect when the child is next scheduled: give it a moment to end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  char state = processState(child);
  while (state != 0 && state != 'Z' && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(10));
    state = processState(child);
  }
  EXPECT_TRUE(state == 0 || state == 'Z') << "the spooler's child " << child << " is " << state;
  host.closeAllFiles();
}

// A job refused at the close is handed whole to the next spooler, whether the first one read it
// before refusing or not.
TEST_F(HostPrinterTest, ARefusedJobIsHandedWholeToTheNextSpooler) {
  const fs::path flag = scratch.path() / "ready";
  const fs::path script = scratch.path() / "flaky.sh";
  for (const char* refusal : {"exit 1", "cat > /dev/null; exit 1"}) {
    testing::writeHostFile(script, "if [ -e " + flag.string() + " ]; then cat >> " +
                                       (scratch.path() / "spooled").string() + "; else " + refusal +
                                       "; fi\n");
    fs::remove(flag);
    fs::remove(scratch.path() / "spooled");
    HostDevices& host = withLpt1("| /bin/sh " + script.string());
    PrinterPort& printer = host.openPrinter("lpt1:");
    printer.send("\r\nFRICTION EVALUATION\r\n");
    printer.send("\x0c\r\n");
    EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 25) << refusal;
    testing::writeHostFile(flag, "");
    host.closePrinter();
    EXPECT_EQ(readHostFile(scratch.path() / "spooled"), "\r\nFRICTION EVALUATION\r\n\x0c\r\n")
        << refusal;
    EXPECT_EQ(raisedNumber([&] { printer.send("X"); }), 52);  // closed now
  }
}

// A plain file that stops taking the report part of the way (here at a file size limit) gets the
// rest of it when the close is repeated: each byte of the report once after what it held before.
TEST_F(HostPrinterTest, APlainFileThatStopsPartWayGetsTheRestOnTheRepeat) {
  const fs::path printed = scratch.path() / "printed.txt";
  const std::string before = "EARLIER REPORT\r\n\x0c\r\n";
  const std::string job = "      1500 -  2000    76*    \r\n\r\n       500 -  1000    80     \r\n";
  testing::writeHostFile(printed, before);
  HostDevices& host = withLpt1("printed.txt");
  PrinterPort& printer = host.openPrinter("lpt1:");
  printer.send(job);
  {
    FileSizeLimit limit(before.size() + job.find("76") + 2);
    EXPECT_EQ(raisedNumber([&] { host.closePrinter(); }), 25);
    EXPECT_EQ(readHostFile(printed), before + job.substr(0, job.find("76") + 2));
    limit.lift();
    host.closePrinter();
  }
  EXPECT_EQ(readHostFile(printed), before + job);
}

}  // namespace
}  // namespace musurvey

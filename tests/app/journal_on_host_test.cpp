// The data set journal on the host's files, with a full disk or a failing medium made by the
// wrapped host calls: the journal's failure is one notice, and the data set reaches its report.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "platform/scripted_terminal.h"
#include "support/fixed_clock.h"
#include "support/host_call_faults.h"
#include "support/host_files.h"
#include "support/program_run.h"
#include "support/screen_dumps.h"

namespace musurvey {
namespace {

const std::string header =
    "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";

std::string lines(const std::vector<std::string>& answers) {
  std::string text;
  for (const std::string& answer : answers) text += answer + "\n";
  return text;
}

TEST(JournalOnHost, AFullOrFailingDiskGivesOneNoticeAndTheReport) {
  const struct {
    testing::HostCall call;
    int hostErrno;
    const char* reason;
  } cases[] = {
      {testing::HostCall::writeAt, ENOSPC, "THE DISK IS FULL"},
      {testing::HostCall::syncData, ENOSPC, "THE DISK IS FULL"},
      {testing::HostCall::writeAt, EROFS, "THE DIRECTORY IS WRITE-PROTECTED"},
      {testing::HostCall::syncData, EIO, "THE DISK REPORTS AN INPUT/OUTPUT ERROR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    testing::ScratchDirectory scratch;
    testing::writeHostFile(scratch.path() / "HEADER", header);
    HostDevices devices(scratch.path(), defaultDeviceTable());
    FixedClock clock(CalendarDate{12, 21, 1993});
    // The fourth answer's line fails; RETURN for the notice follows it.
    std::istringstream input("\n" + lines({"09L", "DRY", "F", ""}) + "\n" +
                             lines({"S", "60", "50", "60", "X", "Y", "N", "D", "N"}));
    std::ostringstream output;
    ScriptedTerminal terminal(input, output);
    int status = -1;
    {
      testing::HostCallFaults faults;
      faults.fail(c.call, c.hostErrno, 3);
      status = runProgram(terminal, devices, clock, defaultCreditLines());
      EXPECT_EQ(faults.made(c.call), 4);  // never tried again for this data set
    }
    EXPECT_EQ(status, exitNormal);
    const std::vector<testing::ScreenDump> screens = testing::parseScreenDumps(output.str());
    int notices = 0;
    for (const testing::ScreenDump& screen : screens) {
      if (screen.line(10) != "         THE DATA SET CANNOT BE KEPT IN DATASET.JNL:") continue;
      ++notices;
      EXPECT_EQ(screen.line(12), std::string("         ") + c.reason);
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(output.str().find("FATAL ERROR"), std::string::npos);
    EXPECT_TRUE(testing::readHostFile(scratch.path() / "MUDATA" / "12219301.09L"));
    EXPECT_FALSE(testing::readHostFile(scratch.path() / "DATASET.JNL"));
  }
}

}  // namespace
}  // namespace musurvey

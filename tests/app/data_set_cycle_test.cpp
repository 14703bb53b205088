#include "app/data_set_cycle.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/program.h"
#include "errors/error_numbers.h"
#include "support/fixed_clock.h"
#include "support/golden.h"
#include "support/memory_devices.h"
#include "support/screen_dumps.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::SessionFixture;

// Credit lines of the tests' own, so that the screens do not follow the shipped texts.
CreditLines testCredits() {
  return creditLinesFromText(
      "Written for the tests.\nOrg\nDiv\nStreet 1\nTown 9\nAttn: A\nTel: 1\n");
}

// Whether the screen now is the golden screen of that name in tests/app/golden.
::testing::AssertionResult showsScreen(const SessionFixture& f, const std::string& name) {
  return testing::matchesGoldenScreen("app/golden/" + name + ".screen",
                                      testing::screenNow(f.session.console.screen()));
}

TEST(CreditLines, FixedLayoutAroundTheConfiguredTexts) {
  const CreditLines lines = creditLinesFromText(
      "# comment\nWritten by us.\nOrg\nDiv\nStreet 1\nTown 9\nAttn: A\nTel: 1\n");
  EXPECT_EQ(lines[0], "   Written by us.");
  EXPECT_EQ(lines[1], "   Address any comments or questions to:");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], std::string(14, ' ') + "Org");
  EXPECT_EQ(lines[7], std::string(14, ' ') + "Attn: A");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], std::string(14, ' ') + "Tel: 1");
}

TEST(CreditLines, MissingTextsKeepTheDefaultsAndUtf8BecomesCodePage437) {
  const CreditLines lines = creditLinesFromText("Caf\u00e9\r\n");
  EXPECT_EQ(lines[0], "   Caf\x82");
  EXPECT_EQ(lines[9], defaultCreditLines()[9]);
}

TEST(AskAnotherDataSet, OnlyCapitalYAndNAct) {
  SessionFixture f("y\nYES\n\nY\n");
  f.session.console.moveCursor(3, 1);
  writeCredits(f.session.console, testCredits());
  EXPECT_TRUE(askAnotherDataSet(f.session.console));
  EXPECT_TRUE(showsScreen(f, "credits_and_closing_question"));
  // The question was asked four times, always in the same place.
  const std::string screens = f.console.screens.str();
  std::size_t count = 0;
  for (auto at = screens.find("\f23,3"); at != std::string::npos;
       at = screens.find("\f23,3", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 4u);
}

// An invalid answer long enough to wrap scrolls the screen by one row, so that its beginning
// stands on row 22: only the question is written again there, the rest of the row is left.
TEST(AskAnotherDataSet, InvalidAnswerWritesOnlyTheQuestionAgain) {
  SessionFixture f(std::string(100, 'W') + "\nY\n");
  f.session.console.moveCursor(3, 1);
  writeCredits(f.session.console, testCredits());
  EXPECT_TRUE(askAnotherDataSet(f.session.console));
  // Row 21: the first question, scrolled up; row 22: "? WW", the question, the last 25 Ws.
  EXPECT_TRUE(showsScreen(f, "closing_question_after_a_long_answer"));
}

// Records the keyboard state it is given.
class LockRecordingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  void setKeyboardLocks(KeyboardLocks locks) override { last = locks; }
  KeyboardLocks last = KeyboardLocks::allOff;
};

// A first start (airport, device, interval, port, path, confirmation), one single-run data set
// reported to disk, then "Y" for a second data set that ends at its re-entry question with "N".
TEST(RunProgram, WholeDataSetsThroughToTheClosingQuestion) {
  const std::string setup = "KENNEDY\n2\nB\n1\nC:\\MUDATA\n\n";
  const std::string dataSet = "09L\nWET\nF\n\nS\n60\n50\n60\nX\nY\nN\nD\n";
  std::istringstream answers(setup + dataSet + "X\nY\n" + dataSet + "N\n");
  std::ostringstream screens;
  LockRecordingTerminal terminal(answers, screens);
  testing::MemoryDevices devices;
  FixedClock clock(CalendarDate{12, 21, 1993});
  EXPECT_EQ(runProgram(terminal, devices, clock, defaultCreditLines()), exitNormal);
  EXPECT_EQ(terminal.last, KeyboardLocks::allOff);
  EXPECT_EQ(devices.files["C:\\MUDATA\\12219300."], " 3 \r\n");
  const std::string first = devices.files["C:\\MUDATA\\12219301.09L"];
  const std::string second = devices.files["C:\\MUDATA\\12219302.09L"];
  EXPECT_NE(first.find("RUNWAY 09L"), std::string::npos);
  // The middle reading lies between the levels with both neighbours above: marginal.
  EXPECT_NE(first.find("\r      1000 -  1500    50*    \r\n"), std::string::npos) << first;
  EXPECT_EQ(first, second);
  const std::string out = screens.str();
  EXPECT_NE(out.find("Address any comments or questions to:"), std::string::npos);
}

// Entering a run again with fewer readings corrects its start: the later readings stay, and
// their flags reach the report.
TEST(RunProgram, AShorterReentryKeepsTheLaterReadingsInTheReport) {
  const std::string setup = "KENNEDY\n2\nB\n1\nC:\\MUDATA\n\n";
  const std::string firstEntry = "09L\nWET\nF\n\nS\n66\n50\n40\n50\n60\nX\nY\n";
  const std::string reentry = "Y\n62\nX\nY\nN\nD\nN\n";
  std::istringstream answers(setup + firstEntry + reentry);
  std::ostringstream screens;
  ScriptedTerminal terminal(answers, screens);
  testing::MemoryDevices devices;
  FixedClock clock(CalendarDate{12, 21, 1993});
  EXPECT_EQ(runProgram(terminal, devices, clock, defaultCreditLines()), exitNormal);
  const std::string report = devices.files["C:\\MUDATA\\12219301.09L"];
  const std::string rows =
      "      2500 -  3000    60     \r\n"
      "\r      2000 -  2500    50!!   \r\n"
      "\r      1500 -  2000    40!!   \r\n"
      "\r      1000 -  1500    50!!   \r\n"
      "\r       500 -  1000    62     \r\n";
  EXPECT_NE(report.find(rows), std::string::npos) << report;
}

// A report that ends in a fatal error brings the destination screen back for the same data set
// while nothing else has it: no journal keeps it, nothing of it was saved or printed. Otherwise
// the fatal path goes on to the credits as ever.
TEST(RunProgram, AFailedReportComesBackToTheDestinationWhileNothingElseHasTheDataSet) {
  const std::string setup = "KENNEDY\n2\nB\n1\nC:\\MUDATA\n\n";
  const std::string notSent = "THE DATA SET HAS NOT BEEN SAVED OR PRINTED.";
  const struct {
    const char* what;
    bool journalKept;
    std::string destination;  // the first one chosen
    bool comesBack;
  } cases[] = {
      {"no journal, the disk", false, "D", true},
      {"no journal, printed before the disk", false, "B", false},
      {"a journal keeps it", true, "D", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::MemoryDevices devices;
    if (!c.journalKept) {
      devices.failNext({.operation = testing::DeviceOperation::extendFile,
                        .errorNumber = errnum::diskFull,
                        .times = testing::DeviceFault::everyTime});
    }
    devices.failNext({testing::DeviceOperation::openForWriting, errnum::diskFull, ".09L"});
    // The journal's notice takes a RETURN after the runway.
    const std::string runway = c.journalKept ? "09L\n" : "09L\n\n";
    const std::string again = c.comesBack ? "\nD\n" : "";
    std::istringstream answers(setup + runway + "WET\nF\n\nS\n60\n50\n60\nX\nY\nN\n" +
                               c.destination + "\n" + again + "N\n");
    std::ostringstream screens;
    ScriptedTerminal terminal(answers, screens);
    FixedClock clock(CalendarDate{12, 21, 1993});
    EXPECT_EQ(runProgram(terminal, devices, clock, defaultCreditLines()), exitNormal);
    const std::string out = screens.str();
    EXPECT_NE(out.find("ERROR NUMBER =  61"), std::string::npos);
    const std::size_t told = out.find(notSent);
    EXPECT_EQ(told != std::string::npos, c.comesBack);
    if (c.comesBack) {
      EXPECT_NE(out.find("SEND DATA TO:", told), std::string::npos);
      EXPECT_EQ(out.find(notSent, told + 1), std::string::npos);  // told once: the second saved
    }
    std::size_t reports = 0;
    for (const auto& entry : devices.files) reports += entry.first.ends_with(".09L");
    EXPECT_EQ(reports, c.comesBack ? 1u : 0u);
    EXPECT_NE(out.find("DO YOU WANT TO EVALUATE ANOTHER DATA SET?"), std::string::npos);
  }
}

// A HEADER cut short is discarded by the trap, and the start-up begins again, offering what the
// file held: the cycle's restart, seen through the whole program up to the data set's first screen.
TEST(RunProgram, AHeaderCutShortAfterItsFourthLineRestartsTheSetupWithWhatWasRead) {
  testing::MemoryDevices devices;
  devices.files["HEADER"] = "1\r\nO'HARE\r\nML AVIATION MU-METER\r\n 2 \r\n";
  std::istringstream answers("\n\nB\n1\nC:\\MUDATA\n\n");
  std::ostringstream output;
  ScriptedTerminal terminal(answers, output);
  FixedClock clock(CalendarDate{3, 7, 1996});
  EXPECT_THROW(runProgram(terminal, devices, clock, defaultCreditLines()), InputEnded);
  const std::vector<testing::ScreenDump> screens = testing::parseScreenDumps(output.str());
  ASSERT_GE(screens.size(), 6u);
  EXPECT_TRUE(isScreen("settings", "airport_ohare", screens[0]));
  EXPECT_TRUE(isScreen("settings", "device_mu_meter", screens[1]));
  EXPECT_TRUE(isScreen("settings", "interval_first_start", screens[2]));
  EXPECT_NE(screens.back().text().find("ENTER THE NUMBER OF THE RUNWAY TESTED."),
            std::string::npos);
  EXPECT_EQ(devices.files["HEADER"],
            "1\r\nO'HARE\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n");
}

TEST(RunProgram, InputEndingWhileWaitingPassesThrough) {
  std::istringstream answers("");
  std::ostringstream screens;
  ScriptedTerminal terminal(answers, screens);
  testing::MemoryDevices devices;
  FixedClock clock(CalendarDate{12, 21, 1993});
  EXPECT_THROW(runProgram(terminal, devices, clock, defaultCreditLines()), InputEnded);
}

}  // namespace
}  // namespace musurvey

#include "app/error_trap.h"

#include <gtest/gtest.h>

#include "errors/statements.h"
#include "session/run_step.h"
#include "support/fatal_of.h"
#include "support/fixed_clock.h"
#include "support/golden.h"
#include "support/memory_devices.h"
#include "support/scripted_console.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::SessionFixture;

// Whether the screen now is the golden screen of that name in tests/app/golden.
::testing::AssertionResult showsScreen(const SessionFixture& f, const std::string& name) {
  return testing::matchesGoldenScreen("app/golden/" + name + ".screen",
                                      testing::screenNow(f.session.console.screen()));
}

// A step that fails with the given error the first `failures` times it runs.
struct FailingStep {
  int error;
  int failures;
  int runs = 0;
  void operator()() {
    ++runs;
    if (runs <= failures) raiseError(error);
  }
};

struct PromptCase {
  int error;
  const char* screen;
};

void PrintTo(const PromptCase& c, std::ostream* out) {
  *out << "error " << c.error;
}

class TrapPromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(TrapPromptTest, ShowsTheMessageAndPromptAtTheCursorAndRepeats) {
  SessionFixture f("\n\n");
  f.session.console.moveCursor(17, 1);
  FailingStep step{GetParam().error, 2};
  runStep(f.session, stmt::openPrinter, [&] { step(); });
  EXPECT_EQ(step.runs, 3);
  // The message, an empty line and the prompt from row 17, twice: the condition persisted once.
  EXPECT_TRUE(showsScreen(f, GetParam().screen));
  EXPECT_FALSE(f.trap.busy());
}

INSTANTIATE_TEST_SUITE_P(Rows, TrapPromptTest,
                         ::testing::Values(PromptCase{25, "printer_not_on_line_twice"},
                                           PromptCase{27, "printer_out_of_paper_twice"},
                                           PromptCase{71, "disk_not_ready_twice"},
                                           PromptCase{57, "disk_not_ready_twice"},
                                           PromptCase{70, "disk_write_protected_twice"}));

TEST(ErrorTrap, PromptsScrollAtTheBottom) {
  SessionFixture f("\n");
  f.session.console.moveCursor(23, 1);
  FailingStep step{25, 1};
  runStep(f.session, stmt::openPrinter, [&] { step(); });
  EXPECT_TRUE(showsScreen(f, "printer_not_on_line_scrolled"));
}

TEST(ErrorTrap, MissingFileIsCreatedAndTheOpenRepeated) {
  SessionFixture f;
  for (auto [name, content] : {std::pair<std::string, std::string>{"HEADER", "0\r\n"},
                               {"C:\\MUDATA\\03079600.", "1\r\n"}}) {
    InputFile opened;
    // The read step names the line its file is made with: the trap never guesses it from the name.
    runReadStep(f.session, stmt::openHeaderForReading, ReadFile{name, content.substr(0, 1)},
                [&] { opened = f.devices.openForReading(name, 4096); });
    EXPECT_EQ(opened.bytes, content);
    EXPECT_EQ(f.devices.files[name], content);
  }
}

// The recoveries act only on the file of the read step that failed. A 53 or 62 of any other
// step (a probe gone before its delete, a drive that refuses new files) once wrote "0" or "1"
// into the file read last, HEADER or the counter, and repeated the step for ever: now it takes
// the fatal path and no file is touched.
TEST(ErrorTrap, OnlyTheFailingReadStepHasItsFileCreatedOrDeleted) {
  const std::string counter = "C:\\MUDATA\\03079600.";
  for (int error : {53, 62}) {
    SCOPED_TRACE(error);
    SessionFixture f;
    f.devices.files["HEADER"] = "1\r\nKENNEDY\r\n";
    f.devices.files[counter] = " 4 \r\n";
    runReadStep(f.session, stmt::openHeaderForReading, ReadFile{"HEADER", "0"},
                [&] { f.devices.openForReading("HEADER", 4096); });
    runReadStep(f.session, stmt::counterOpenForReading, ReadFile{counter, "1"},
                [&] { f.devices.openForReading(counter, 4096); });
    FailingStep step{error, 5};
    const auto fatal =
        testing::fatalOf([&] { runStep(f.session, stmt::probeDelete, [&] { step(); }); });
    ASSERT_TRUE(fatal);
    EXPECT_EQ(fatal->errorNumber, error);
    EXPECT_EQ(fatal->statement, stmt::probeDelete);
    EXPECT_EQ(step.runs, 1);
    EXPECT_EQ(f.devices.files["HEADER"], "1\r\nKENNEDY\r\n");
    EXPECT_EQ(f.devices.files[counter], " 4 \r\n");
    EXPECT_EQ(f.devices.callsOf(testing::DeviceOperation::openForWriting, counter), 0);
  }
}

// Another program makes the missing counter (and advances it) while the trap makes it too: the
// trap's "1" never replaces it, and the repeated read finds the other program's number.
TEST(ErrorTrap, AMissingFileMadeMeanwhileByAnotherProgramIsKept) {
  struct MadeMeanwhile : testing::MemoryDevices {
    OutputFile& openForWriting(const std::string& name) override {
      files[name] = " 7 \r\n";
      return MemoryDevices::openForWriting(name);
    }
  };
  testing::ScriptedConsole console;
  MadeMeanwhile devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session(console.console, devices, clock);
  ErrorTrap trap{session};
  session.trap = &trap;
  const std::string counter = "C:\\MUDATA\\03079600.";
  const InputFile read = runReadStep(session, stmt::counterOpenForReading, ReadFile{counter, "1"},
                                     [&] { return devices.openForReading(counter, 4096); });
  EXPECT_EQ(read.bytes, " 7 \r\n");
  EXPECT_EQ(devices.files[counter], " 7 \r\n");
  EXPECT_FALSE(trap.busy());
}

TEST(ErrorTrap, ShortFileIsDeletedAndTheSystemRestarts) {
  SessionFixture f;
  f.devices.files["HEADER"] = "1\r\nAIRPORT\r\n";
  f.devices.openForWriting("OTHER");
  EXPECT_THROW(runReadStep(f.session, stmt::readSettingsLines, ReadFile{"HEADER", "0"},
                           [] { raiseError(62); }),
               RestartSignal);
  EXPECT_EQ(f.devices.files.count("HEADER"), 0u);
  EXPECT_EQ(f.devices.files.count("OTHER"), 0u);  // closed without being completed
  EXPECT_FALSE(f.trap.busy());
}

TEST(ErrorTrap, AccessErrorGoesOnWithTheNextStep) {
  SessionFixture f;
  FailingStep step{75, 5};
  runStep(f.session, stmt::createDataDirectory, [&] { step(); });
  EXPECT_EQ(step.runs, 1);
  EXPECT_EQ(f.row(1), "");
}

TEST(ErrorTrap, OtherErrorsTakeTheFatalPathWithTheStatement) {
  SessionFixture f;
  for (int error : {5, 6, 24, 52, 55, 61, 72}) {
    try {
      runStep(f.session, stmt::reportFileClose, [&] { raiseError(error); });
      ADD_FAILURE() << error;
    } catch (const FatalSignal& fatal) {
      EXPECT_EQ(fatal.errorNumber, error);
      EXPECT_EQ(fatal.statement, stmt::reportFileClose);
      EXPECT_TRUE(f.trap.busy());
      f.trap.endFatalPath();
      EXPECT_FALSE(f.trap.busy());
    }
  }
}

// After the fatal path the trap stays busy until the fatal report has ended it: an error met
// meanwhile ends the program.
TEST(ErrorTrap, AnErrorWhileBusyEndsWithATrapFailure) {
  SessionFixture f;
  EXPECT_TRUE(
      testing::fatalOf([&] { runStep(f.session, stmt::reportFileClose, [] { raiseError(61); }); }));
  try {
    runStep(f.session, stmt::openPrinter, [] { raiseError(25); });
    ADD_FAILURE();
  } catch (const TrapFailure& failure) {
    EXPECT_EQ(failure.errorNumber, 25);
    EXPECT_EQ(failure.statement, stmt::openPrinter);
  }
}

TEST(ErrorTrap, AFailingRecoveryNamesTheTrapStep) {
  SessionFixture f;
  f.devices.openForWriting("BUSY");  // the recovery's own open then fails with 55
  try {
    runReadStep(f.session, stmt::openHeaderForReading, ReadFile{"HEADER", "0"},
                [&] { f.devices.openForReading("HEADER", 4096); });
    ADD_FAILURE();
  } catch (const TrapFailure& failure) {
    EXPECT_EQ(failure.errorNumber, 55);
    EXPECT_EQ(failure.statement, stmt::trapCreateMissingFile);
  }
}

TEST(FatalReport, ExactLinesAtTheCursor) {
  SessionFixture f;
  f.session.console.moveCursor(5, 1);
  writeFatalReport(f.session, FatalSignal{61, 7990});
  EXPECT_TRUE(showsScreen(f, "fatal_report_61_7990"));
  // The numbers in print form: the trailing blank too.
  EXPECT_EQ(f.session.console.screen().rowText(9).substr(0, 19), "ERROR NUMBER =  61 ");
  EXPECT_EQ(f.session.console.screen().rowText(11).substr(0, 21), "LINE NUMBER  =  7990 ");
}

}  // namespace
}  // namespace musurvey

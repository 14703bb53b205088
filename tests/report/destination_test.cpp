#include "report/destination.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "errors/error_numbers.h"
#include "session/session.h"
#include "support/evaluated_surveys.h"
#include "support/fixed_clock.h"
#include "support/golden.h"
#include "support/memory_devices.h"
#include "support/report_data.h"
#include "support/screen_dumps.h"
#include "support/scripted_console.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::DeviceCall;
using Op = testing::DeviceOperation;

struct DestinationFixture {
  explicit DestinationFixture(const std::string& answers,
                              const std::string& dataPath = "C:\\MUDATA")
      : console(answers), session(console.console, devices, clock) {
    session.trap = &trap;
    testing::fillSingleRunSurvey(session);
    // The report's survey carries its flags as given; the screen also states its levels and
    // averages (each interval its own 500-foot segment).
    session.data.maintenancePlanningLevel = 52;
    session.data.minimumLevel = 42;
    session.data.average[1] = session.data.reading[1];
    session.settings.dataPath = dataPath;
    session.settings.printerPort = "1";
  }

  // A form feed marks each dumped screen, so counting them counts the screens.
  int screensShown() const {
    const std::string dumps = console.screens.str();
    return static_cast<int>(std::count(dumps.begin(), dumps.end(), '\f'));
  }
  // Gives the position of the first matching call, or the number of calls when there is none.
  std::size_t callIndex(DeviceCall call) const {
    const auto& calls = devices.calls();
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  }

  // Members are initialised in this order: session needs console, devices and clock, and trap
  // needs session, so keep each above its user.
  testing::ScriptedConsole console;
  testing::MemoryDevices devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session;
  ErrorTrap trap{session};
};

TEST(Destination, TheScreenIsDrawnAgainUntilTheAnswerIsExactlyDPOrB) {
  // Lower case d, the whole word and an empty line are refused; D is taken despite the blanks
  // around it, which makes four screens.
  DestinationFixture f("d\nDISK\n\n  D  \n");
  chooseDestination(f.session);
  EXPECT_EQ(f.screensShown(), 4);
  // Each time drawn anew, the answer typed after the mark.
  for (const testing::ScreenDump& shown : testing::parseScreenDumps(f.console.screens.str())) {
    EXPECT_TRUE(testing::matchesGoldenScreen("report/golden/destination.screen", shown));
  }
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079601.09L"), 1u);
  EXPECT_TRUE(f.devices.printed.empty());
  // Cleared, with the cursor where the credit lines go.
  EXPECT_EQ(f.console.row(10), "");
  EXPECT_EQ(f.session.console.screen().row(), 3);
  EXPECT_EQ(f.session.console.screen().column(), 1);
}

TEST(Destination, PrinterGetsThePrinterVariantOnThePortOfTheLastCharacter) {
  DestinationFixture f("P\n");
  // Only the 2 counts: the device opened is lpt2:, just as the fixture's 1 gives lpt1:.
  f.session.settings.printerPort = "LPT2";
  chooseDestination(f.session);
  EXPECT_EQ(f.devices.printed,
            testing::goldenBytes("report/golden/single_run_printer.golden", f.devices.printed));
  EXPECT_EQ(f.devices.calls().front(), (DeviceCall{Op::openPrinter, "lpt2:"}));
  EXPECT_EQ(f.devices.calls().back(), (DeviceCall{Op::closePrinter, "lpt2:"}));
  EXPECT_FALSE(f.devices.printerIsOpen());
  EXPECT_EQ(f.devices.files.size(), 0u);
}

TEST(Destination, BothPrintsFirstAndAsksForTheFloppyAfterwards) {
  // The second, empty line answers the floppy prompt, which the data path A: brings up.
  DestinationFixture f("B\n\n", "A:");
  chooseDestination(f.session);
  EXPECT_LT(f.callIndex({Op::closePrinter, "lpt1:"}),
            f.callIndex({Op::openForWriting, "A:PROTECT.TST"}));
  EXPECT_FALSE(f.devices.printed.empty());
  EXPECT_EQ(f.devices.files.count("A:\\03079601.09L"), 1u);
  // The floppy prompt was the second screen that waited for an answer.
  const std::string dumps = f.console.screens.str();
  EXPECT_NE(dumps.substr(dumps.rfind('\f')).find("INSERT A FORMATTED FLOPPY DISK"),
            std::string::npos);
}

TEST(Destination, APrinterThatIsNotOnLineIsOpenedAgainAfterThePrompt) {
  DestinationFixture f("P\n\n");
  // Only the first open fails; the empty second answer leads to another, and the report is printed
  // once, whole.
  f.devices.failNext({Op::openPrinter, errnum::deviceFault, "lpt1:"});
  chooseDestination(f.session);
  EXPECT_EQ(f.devices.callsOf(Op::openPrinter, "lpt1:"), 2);
  EXPECT_EQ(f.devices.printed,
            testing::goldenBytes("report/golden/single_run_printer.golden", f.devices.printed));
}

// Runs whose readings repeat the stretches that give each flag, one after another in a different
// order on each run: more stretches than a row can list.
std::vector<testing::TypedRun> elevenRunsOfStretches() {
  const std::vector<std::vector<float>> stretches = {
      {60, 60, 50, 50, 40, 40, 50, 50, 60, 60},  // "!!" with a "**" at each end
      {60, 60, 60, 60, 30, 30, 60, 60, 60, 60},  // "**" with a "*" at each end
      {60, 60, 60, 40, 60, 60},                  // "*"
      {60, 60, 60, 60, 60, 60}};
  const char* labels[] = {"30'L", "25'L", "20'L", "15'L", "10'L", " C/L",
                          "10'R", "15'R", "20'R", "25'R", "30'R"};
  std::vector<testing::TypedRun> runs;
  for (int r = 0; r < 11; ++r) {
    testing::TypedRun run{labels[r], {}};
    for (std::size_t i = 0; run.readings.size() + 10 <= 48; ++i) {
      const std::vector<float>& next = stretches[(i + static_cast<std::size_t>(r)) % 4];
      run.readings.insert(run.readings.end(), next.begin(), next.end());
    }
    runs.push_back(run);
  }
  return runs;
}

// The destination screen states what the evaluation found above the question, each time it is
// drawn.
TEST(Destination, TheEvaluationStandsAboveTheQuestion) {
  struct Case {
    const char* golden;
    TestDataSet data;
    float interval;
  };
  const Case cases[] = {
      {"destination_every_flag",
       testing::evaluatedSurvey("09L", 500, 500,
                                {{"10'L", {60, 50, 40, 50, 60, 60, 60, 60, 60}},
                                 {" C/L", {60, 60, 60, 60, 60, 50, 50, 60, 60}},
                                 {"10'R", {60, 60, 60, 60, 60, 60, 60, 54, 54}}}),
       500},
      {"destination_no_flag",
       testing::evaluatedSurvey("27r", 250, 1000, {{"       ", {60, 61, 62, 60, 70, 60}}}), 250},
      {"destination_outside_0_to_99",
       testing::evaluatedSurvey("04", 500, 0,
                                {{"15'L", {60, 60, 60, 60, 60}},
                                 {" C/L", {60, 60, 60, 60, 100}},
                                 {" 5'R", {-12, 60, 120, 60, 60}}}),
       500},
      {"destination_eleven_runs",
       testing::evaluatedSurvey("10L FROM THE WESTERN THRESHOLD AFTER RUBBER REMOVAL", 250, 0,
                                elevenRunsOfStretches()),
       250},
  };
  for (const Case& c : cases) {
    DestinationFixture f("x\nD\n");
    f.session.data = c.data;
    f.session.settings.averagingInterval = c.interval;
    chooseDestination(f.session);
    const std::vector<testing::ScreenDump> shown =
        testing::parseScreenDumps(f.console.screens.str());
    ASSERT_EQ(shown.size(), 2u) << c.golden;  // the question, and again after the "x"
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(testing::isScreen("report", c.golden, shown[i])) << i;
    }
  }
}

// The session keeps what reached a file or a printer, in the order it did, for the lines the
// program ends with.
// The printout and the files of a save carry one date: the first reading of the clock, however
// late it is read again, or the date its save recorded for a resumed data set.
TEST(Destination, EveryOutputOfTheDataSetHasOneDate) {
  struct Recorded final : SaveRecord {
    std::optional<JournalSave> recordedSave() const override { return recorded; }
    void recordSave(const JournalSave&) override {}
    std::optional<JournalSave> recorded;
  };
  const struct {
    const char* what;
    std::optional<JournalSave> recorded;
    const char* date;
  } cases[] = {
      {"across midnights", std::nullopt, "03-01-1996"},
      {"a resumed save", JournalSave{{2, 28, 1996}, 1, "C:\\MUDATA"}, "02-28-1996"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DestinationFixture f("B\n");
    testing::SteppingClock clock;
    Session session(f.console.console, f.devices, clock);
    session.trap = f.session.trap;
    session.settings = f.session.settings;
    session.data = f.session.data;
    Recorded record;
    record.recorded = c.recorded;
    const SavedFiles saved = chooseDestination(session, &record);
    ASSERT_FALSE(saved.report.empty());
    const std::string dated = std::string("     ") + c.date + "\r\n";
    EXPECT_NE(f.devices.printed.find(dated), std::string::npos) << f.devices.printed;
    EXPECT_TRUE(f.devices.files[saved.report].starts_with(dated)) << saved.report;
  }
}

// The session keeps what reached a file or a printer, in the order it did, for the lines the
// program ends with.
TEST(Destination, WhatWasSavedAndPrintedIsKeptInOrder) {
  using Kind = SavedOutput::Kind;
  const SavedOutput printed{Kind::printedReport, "LPT1:", "the printer in memory"};
  const std::vector<SavedOutput> files = {
      {Kind::report, "C:\\MUDATA\\03079601.09L", ""},
      {Kind::surveyFile, "C:\\MUDATA\\03079601.09L.csv", ""},
      {Kind::surveyDocument, "C:\\MUDATA\\03079601.09L.pdf", ""}};
  const std::pair<const char*, std::vector<SavedOutput>> cases[] = {
      {"D\n", files},
      {"P\n", {printed}},
      {"B\n", {printed, files[0], files[1], files[2]}},
  };
  for (const auto& [answers, expected] : cases) {
    // A fresh fixture has no counter file, so the disk names have sequence 01 in every case.
    DestinationFixture f(answers);
    chooseDestination(f.session);
    EXPECT_EQ(f.session.savedOutputs, expected) << answers;
  }
}

// A report that fails on the printer is not counted as printed, and the disk report of "B" then
// never starts.
TEST(Destination, AReportThatFailsOnThePrinterIsNotKept) {
  DestinationFixture f("B\n");
  // The close follows the report's bytes, so a report counts as printed only once its close
  // succeeds.
  f.devices.failNext({Op::closePrinter, errnum::diskMediaError, "lpt1:"});
  EXPECT_THROW(chooseDestination(f.session), FatalSignal);
  EXPECT_TRUE(f.session.savedOutputs.empty());
}

}  // namespace
}  // namespace musurvey

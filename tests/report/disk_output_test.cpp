#include "report/disk_output.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "errors/error_numbers.h"
#include "errors/step_trap.h"
#include "report/report_file_name.h"
#include "report/report_in_memory.h"
#include "session/session.h"
#include "settings/configuration_file.h"
#include "support/fatal_of.h"
#include "support/fixed_clock.h"
#include "support/golden.h"
#include "support/memory_devices.h"
#include "support/pdf_tools.h"
#include "support/report_data.h"
#include "support/scripted_console.h"
#include "support/session_fixture.h"
#include "survey/survey_file.h"

namespace musurvey {
namespace {

using testing::DeviceCall;
using Op = testing::DeviceOperation;

// A session on in-memory files with the data path C:\MUDATA, its counter file formed on
// 03-07-1996, and the single-run survey of runway 09L.
struct DiskFixture {
  explicit DiskFixture(const std::string& answers = "", const std::string& dataPath = "C:\\MUDATA")
      : console(answers), session(console.console, devices, clock) {
    session.trap = &trap;
    testing::fillSingleRunSurvey(session);
    session.settings.dataPath = dataPath;
  }

  std::string& file(const std::string& name) { return devices.files[name]; }
  std::string row(int number) const { return console.row(number); }
  // Whether the screen now is the golden screen of that name in tests/report/golden.
  ::testing::AssertionResult showsScreen(const std::string& name) const {
    return testing::matchesGoldenScreen("report/golden/" + name + ".screen",
                                        testing::screenNow(session.console.screen()));
  }
  bool called(Op operation, const std::string& name) const {
    return devices.callsOf(operation, name) > 0;
  }

  testing::ScriptedConsole console;
  testing::MemoryDevices devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session;
  ErrorTrap trap{session};
};

const char* const counterFile = "C:\\MUDATA\\03079600.";

TEST(DiskOutput, FirstReportCreatesTheCounterAndTakesSequence01) {
  DiskFixture f;
  writeReportFile(f.session);
  EXPECT_EQ(f.file(counterFile), " 2 \r\n");
  const std::string report = f.file("C:\\MUDATA\\03079601.09L");
  EXPECT_EQ(report, testing::goldenBytes("report/golden/single_run_disk.golden", report));
  // No probe off the floppy drives.
  EXPECT_FALSE(f.called(Op::openForWriting, "C:\\MUDATAPROTECT.TST"));
}

TEST(DiskOutput, SequenceTextFollowsTheCounter) {
  struct Case {
    const char* counter;
    const char* reportFile;
    const char* next;
  };
  const Case cases[] = {
      {" 9 \r\n", "03079609.09L", " 10 \r\n"},
      {" 10 \r\n", "03079610.09L", " 11 \r\n"},
      {" 99 \r\n", "03079699.09L", " 100 \r\n"},
      {"7\r\n", "03079607.09L", " 8 \r\n"},  // a hand-written counter reads the same
      // A counter that is no whole number from 1 to 99 starts the search at 01: after the 99th
      // report, and for values that would never find a name (a fraction gave the sequence text
      // ".5" at every step) or would write the counter back smaller (4.294967E+09).
      {" 100 \r\n", "03079601.09L", " 2 \r\n"},
      {" 101 \r\n", "03079601.09L", " 2 \r\n"},
      {" 123 \r\n", "03079601.09L", " 2 \r\n"},
      {" 2.5 \r\n", "03079601.09L", " 2 \r\n"},
      {" 99.5 \r\n", "03079601.09L", " 2 \r\n"},
      {" 1E+30 \r\n", "03079601.09L", " 2 \r\n"},
      {" 4294967296 \r\n", "03079601.09L", " 2 \r\n"},
      {" 0 \r\n", "03079601.09L", " 2 \r\n"},
      {"-3 \r\n", "03079601.09L", " 2 \r\n"},
  };
  for (const Case& c : cases) {
    DiskFixture f;
    f.file(counterFile) = c.counter;
    writeReportFile(f.session);
    EXPECT_EQ(f.devices.files.count(std::string("C:\\MUDATA\\") + c.reportFile), 1u) << c.counter;
    EXPECT_EQ(f.file(counterFile), c.next) << c.counter;
  }
}

TEST(DiskOutput, TwoRunwaysOnOneDayShareTheCounter) {
  DiskFixture f;
  writeReportFile(f.session);
  f.session.data.runway = "27R";
  writeReportFile(f.session);
  f.session.data.runway = "09L";
  writeReportFile(f.session);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079601.09L"), 1u);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079602.27R"), 1u);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079603.09L"), 1u);
  EXPECT_EQ(f.file(counterFile), " 4 \r\n");
}

TEST(DiskOutput, ATakenNameMovesOnToTheNextFreeNumber) {
  DiskFixture f;
  f.file(counterFile) = " 100 \r\n";  // wrapped past 99: 01 and 02 were written before
  f.file("C:\\MUDATA\\03079601.09L") = "first report";
  f.file("C:\\MUDATA\\03079602.09L") = "second report";
  writeReportFile(f.session);
  EXPECT_EQ(f.file("C:\\MUDATA\\03079601.09L"), "first report");
  EXPECT_EQ(f.file("C:\\MUDATA\\03079602.09L"), "second report");
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079603.09L"), 1u);
  EXPECT_EQ(f.file(counterFile), " 4 \r\n");

  // Another runway's name is not in the way.
  f.session.data.runway = "27R";
  writeReportFile(f.session);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079604.27R"), 1u);
}

// The search goes through 99 and on from 01; 00 is never a report's sequence (with an empty
// runway its name would be the counter file's).
TEST(DiskOutput, AllNinetyNineNamesTakenIsAFatalErrorThatReplacesNothing) {
  DiskFixture f;
  f.file(counterFile) = " 5 \r\n";
  for (int n = 1; n <= 99; ++n) {
    const std::string seq =
        std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    f.file("C:\\MUDATA\\030796" + seq + ".09L") = "kept";
  }
  const auto fatal = testing::fatalOf([&] { writeReportFile(f.session); });
  ASSERT_TRUE(fatal);
  EXPECT_EQ(fatal->errorNumber, 58);
  EXPECT_EQ(fatal->statement, 7590);
  EXPECT_EQ(f.file(counterFile), " 5 \r\n");
  EXPECT_EQ(f.file("C:\\MUDATA\\03079605.09L"), "kept");
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079600.09L"), 0u);
}

TEST(DiskOutput, AnEmptyCounterFileCountsAsAMissingOne) {
  DiskFixture f;
  f.file(counterFile) = "";
  writeReportFile(f.session);
  EXPECT_EQ(f.file(counterFile), " 2 \r\n");
  EXPECT_NE(f.file("C:\\MUDATA\\03079601.09L").find("RUNWAY 09L"), std::string::npos);
}

TEST(DiskOutput, RunwayTextsStayInsideTheDataPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "C:\\MUDATA\\03079601."},
      {"09/27", "C:\\MUDATA\\03079601.0927"},
      {"..\\..\\WINDOWS", "C:\\MUDATA\\03079601.....WINDOWS"},
      {"/etc/passwd", "C:\\MUDATA\\03079601.etcpasswd"},
      {"C:X", "C:\\MUDATA\\03079601.CX"},
      {"09 L", "C:\\MUDATA\\03079601.09 L"},
      // Characters that a medium refuses in a name (DEL anywhere, these six on a FAT stick) gave
      // a name refused with 64 that no path could mend; the report still shows them.
      {"0?9*L", "C:\\MUDATA\\03079601.09L"},
      {"\"09L\"", "C:\\MUDATA\\03079601.09L"},
      {"<09>|L", "C:\\MUDATA\\03079601.09L"},
      {"09\x7fL", "C:\\MUDATA\\03079601.09L"},
  };
  for (auto [runway, reportFile] : cases) {
    DiskFixture f;
    f.session.data.runway = runway;
    writeReportFile(f.session);
    EXPECT_EQ(f.devices.files.count(reportFile), 1u) << '"' << runway << '"';
    EXPECT_EQ(f.devices.files.count(std::string(reportFile) + ".csv"), 1u) << '"' << runway << '"';
    EXPECT_EQ(f.devices.files.count(reportFile + std::string(".pdf")), 1u) << '"' << runway << '"';
    // The counter, the report, its survey file and its document.
    EXPECT_EQ(f.devices.files.size(), 4u) << '"' << runway << '"';
    EXPECT_NE(f.file(reportFile).find(std::string("RUNWAY ") + runway + "\r\n"), std::string::npos)
        << '"' << runway << '"';
  }
  DiskFixture f;
  f.session.data.runway = std::string(200, 'R');
  writeReportFile(f.session);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079601." + std::string(64, 'R')), 1u);
}

TEST(DiskOutput, FloppyPathsGetThePromptAndTheProbe) {
  DiskFixture f("\n", "A:");
  writeReportFile(f.session);
  EXPECT_TRUE(f.showsScreen("floppy_prompt"));
  const std::vector<DeviceCall> start(f.devices.calls().begin(), f.devices.calls().begin() + 4);
  EXPECT_EQ(start, (std::vector<DeviceCall>{{Op::openForWriting, "A:PROTECT.TST"},
                                            {Op::closeFile, "A:PROTECT.TST"},
                                            {Op::deleteFile, "A:PROTECT.TST"},
                                            {Op::openForReading, "A:\\03079600."}}));
  EXPECT_EQ(f.devices.files.count("A:PROTECT.TST"), 0u);
  EXPECT_EQ(f.devices.files.count("A:\\03079601.09L"), 1u);
}

TEST(DiskOutput, OnlyTheExactDriveTextsAreFloppies) {
  const std::pair<const char*, bool> cases[] = {
      {"A:", true},  {"B:", true},          {"A:\\DATA", true},
      {"a:", false}, {"C:\\MUDATA", false}, {"AB:", false},
  };
  for (auto [path, floppy] : cases) {
    DiskFixture f(floppy ? "\n" : "", path);
    writeReportFile(f.session);  // a prompt without an answer would end the input
    EXPECT_EQ(f.called(Op::openForWriting, std::string(path) + "PROTECT.TST"), floppy) << path;
    EXPECT_EQ(f.row(12).find("INSERT A FORMATTED FLOPPY DISK") != std::string::npos, floppy)
        << path;
  }
}

TEST(DiskOutput, AWriteProtectedFloppyIsProbedAgainAfterThePrompt) {
  DiskFixture f("\n\n\n", "B:");
  f.devices.failNext({.operation = Op::openForWriting,
                      .errorNumber = errnum::permissionDenied,
                      .nameContains = "B:PROTECT.TST",
                      .times = 2});
  writeReportFile(f.session);
  // Below the floppy prompt: twice the message, an empty line and the disk prompt.
  EXPECT_TRUE(f.showsScreen("floppy_write_protected_twice"));
  EXPECT_EQ(f.devices.callsOf(Op::openForWriting, "B:PROTECT.TST"), 3);
  EXPECT_EQ(f.devices.files.count("B:\\03079601.09L"), 1u);
}

// Devices on which another program puts a report under a name just before this one claims it,
// as one that read the counter without waiting for this one would.
struct ANameTakenMeanwhile : testing::MemoryDevices {
  bool closeFileAsNew(OutputFile& file, const std::string& name) override {
    if (name == taken && !files.count(taken)) files[taken] = "ANOTHER PROGRAM'S REPORT\r\n";
    return MemoryDevices::closeFileAsNew(file, name);
  }
  std::string taken;
};

// The report's name is claimed when it is put in place, never by replacing a file: a name taken
// since the counter gave it (the second of two programs saving at once once replaced the
// first's report) moves the report on to the next free one, and the counter past it.
TEST(DiskOutput, ANameTakenSinceItWasFoundFreeMovesTheReportOn) {
  testing::ScriptedConsole console;
  ANameTakenMeanwhile devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session(console.console, devices, clock);
  ErrorTrap trap{session};
  session.trap = &trap;
  testing::fillSingleRunSurvey(session);
  session.settings.dataPath = "C:\\MUDATA";
  devices.files[counterFile] = " 4 \r\n";
  devices.taken = "C:\\MUDATA\\03079604.09L";
  EXPECT_FALSE(testing::fatalOf([&] { writeReportFile(session); }));
  EXPECT_EQ(devices.files[devices.taken], "ANOTHER PROGRAM'S REPORT\r\n");
  EXPECT_NE(devices.files["C:\\MUDATA\\03079605.09L"].find("RUNWAY 09L"), std::string::npos);
  EXPECT_EQ(devices.files.count("C:\\MUDATA\\03079605.09L.csv"), 1u);
  EXPECT_EQ(devices.files[counterFile], " 6 \r\n");
}

// Devices on which the write-protection probe is gone again as soon as it is closed (another
// program removed it). A delete repeated after a recovery ends the test.
struct VanishingProbe : testing::MemoryDevices {
  void closeFile(OutputFile& file) override {
    MemoryDevices::closeFile(file);
    files.erase("B:PROTECT.TST");
  }
  void deleteFile(const std::string& name) override {
    if (name.ends_with("PROTECT.TST") && ++probeDeletes > 1) {
      throw std::runtime_error("the probe's delete was repeated");
    }
    MemoryDevices::deleteFile(name);
  }
  int probeDeletes = 0;
};

// A probe that is already gone when it is deleted is no error. Its 53 once went to the
// missing-file recovery, which wrote "0" into HEADER (the file read last) and repeated the delete
// for ever.
TEST(DiskOutput, AProbeAlreadyGoneWhenItIsDeletedIsNoError) {
  testing::ScriptedConsole console("\n");
  VanishingProbe devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session(console.console, devices, clock);
  ErrorTrap trap{session};
  session.trap = &trap;
  const std::string header = "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nB:\r\n 500 \r\n1\r\n";
  devices.files["HEADER"] = header;
  ASSERT_TRUE(readConfiguration(session));
  testing::fillSingleRunSurvey(session);
  devices.files["B:\\03079600."] = " 4 \r\n";
  EXPECT_FALSE(testing::fatalOf([&] { writeReportFile(session); }));
  EXPECT_EQ(devices.files["HEADER"], header);
  EXPECT_EQ(devices.files["B:\\03079600."], " 5 \r\n");
  EXPECT_EQ(devices.files.count("B:\\03079604.09L"), 1u);
  EXPECT_EQ(console.row(16), "");  // no prompt after the floppy's
}

// A path re-entry while the probe is closed changes the data path, but the file deleted is the
// probe that was created: a probe name on the new path never exists, and its delete would be
// repeated without end. (Should it be tried, a fatal error stops the test instead.)
TEST(DiskOutput, TheProbeDeletedIsTheOneCreatedAfterAPathReentry) {
  DiskFixture f("\nB:\n", "A:");
  f.devices.failNext({Op::closeFile, errnum::pathNotFound});
  f.devices.failNext({Op::deleteFile, errnum::diskFull, "B:PROTECT.TST"});
  EXPECT_FALSE(testing::fatalOf([&] { writeReportFile(f.session); }));
  EXPECT_TRUE(f.called(Op::deleteFile, "A:PROTECT.TST"));
  EXPECT_FALSE(f.called(Op::deleteFile, "B:PROTECT.TST"));
  EXPECT_EQ(f.devices.files.count("A:PROTECT.TST"), 0u);
  EXPECT_EQ(f.session.settings.dataPath, "B:");
  EXPECT_EQ(f.devices.files.count("B:\\03079601.09L"), 1u);  // the report follows the new path
}

// A path re-entry during the save (any step in the data path that meets 76) starts the save's
// work in the data path again: the directory is made (again, or for the new path), and the
// counter and the report come from the path as it stands. The counter and report names once
// stayed those of start-up, so that the screen came back after every answer.
TEST(DiskOutput, AfterAPathReentryTheDirectoryIsMadeAndTheNamesFollowThePath) {
  const struct {
    Op operation;
    const char* failingName;
    const char* answer;
    const char* path;
  } cases[] = {
      {Op::openForReading, "C:\\MUDATA\\03079600.", "", "C:\\MUDATA"},
      {Op::openForReading, "C:\\MUDATA\\03079600.", "C:\\NEWDATA", "C:\\NEWDATA"},
      {Op::openForWriting, "C:\\MUDATA\\03079600.", "C:\\NEWDATA", "C:\\NEWDATA"},
      {Op::closeFile, "C:\\MUDATA\\03079600.", "C:\\NEWDATA", "C:\\NEWDATA"},
      {Op::openForWriting, "C:\\MUDATA\\03079602.09L", "C:\\NEWDATA", "C:\\NEWDATA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(testing::operationName(c.operation)) + " " + c.failingName + " to " +
                 c.path);
    DiskFixture f(std::string(c.answer) + "\n");
    f.file(counterFile) = " 2 \r\n";
    f.devices.failNext({c.operation, errnum::pathNotFound, c.failingName});
    EXPECT_FALSE(testing::fatalOf([&] { writeReportFile(f.session); }));
    EXPECT_EQ(f.row(1), "         UNABLE TO CREATE DIRECTORY");
    // Made once at the start of the save, once more after the re-entry.
    EXPECT_EQ(f.devices.namesOf(Op::createDirectory),
              (std::vector<std::string>{"C:\\MUDATA", c.path}));
    const std::string path = c.path;
    EXPECT_EQ(f.devices.files.count(path + "\\03079600."), 1u);
    const bool moved = path != "C:\\MUDATA";
    // In a new path the counter starts from 1, and the old one keeps its number (or the number
    // that the first pass had already written).
    EXPECT_EQ(f.file(path + "\\03079600."), moved ? " 2 \r\n" : " 3 \r\n");
    EXPECT_NE(f.file(path + (moved ? "\\03079601.09L" : "\\03079602.09L")).find("RUNWAY 09L"),
              std::string::npos);
  }
}

TEST(DiskOutput, AReadOnlyReportFileIsPassedOverAndTheFirstWriteIsFatal) {
  DiskFixture f;
  f.devices.failNext({Op::openForWriting, errnum::pathFileAccessError, "C:\\MUDATA\\03079601.09L"});
  const auto fatal = testing::fatalOf([&] { writeReportFile(f.session); });
  ASSERT_TRUE(fatal);
  EXPECT_EQ(fatal->errorNumber, 52);
  EXPECT_EQ(fatal->statement, 7680);
  EXPECT_EQ(f.file(counterFile), " 2 \r\n");  // the number is used up
}

// The survey file beside the report: the same name with ".csv", the data set of the report
// with the report's date.
TEST(DiskOutput, TheSurveyFileGoesBesideTheReport) {
  DiskFixture f;
  writeReportFile(f.session);
  const std::string& survey = f.file("C:\\MUDATA\\03079601.09L.csv");
  EXPECT_EQ(survey, surveyFileText(f.session.settings, f.session.data, CalendarDate{3, 7, 1996}));
  EXPECT_NE(survey.find(",1996-03-07,09L,AFTER RAIN,S,1,,4,2000,2500,44.5,0,*\r\n"),
            std::string::npos)
      << survey;
}

// The survey file has the report's date, however late the clock is read for it.
TEST(DiskOutput, TheSurveyFileHasTheDateOfItsReport) {
  DiskFixture f;
  testing::SteppingClock clock;
  Session session(f.console.console, f.devices, clock);
  session.trap = f.session.trap;
  session.settings = f.session.settings;
  session.data = f.session.data;
  writeReportFile(session);
  std::string report;
  std::string survey;
  for (const auto& [name, bytes] : f.devices.files) {
    if (name.ends_with(".09L")) report = bytes;
    if (name.ends_with(".09L.csv")) survey = bytes;
  }
  ASSERT_TRUE(report.starts_with("     03-")) << report;
  const std::string day = report.substr(8, 2);
  EXPECT_NE(survey.find(",1996-03-" + day + ",09L,"), std::string::npos) << day << "\n" << survey;
}

// One save, one date: a save whose clock would cross midnight between its readings gives the
// report's printed date, its name, the survey file's date and the document's date from one
// reading (a report named for the 26th once held the date of the 25th).
TEST(DiskOutput, ASaveAcrossMidnightHasOneDateInEveryFile) {
  DiskFixture f;
  testing::SteppingClock clock;
  Session session(f.console.console, f.devices, clock);
  session.trap = f.session.trap;
  session.settings = f.session.settings;
  session.data = f.session.data;
  const SavedFiles saved = writeReportFile(session);
  ASSERT_FALSE(saved.document.empty());
  const std::string& name = saved.report;
  ASSERT_TRUE(name.starts_with("C:\\MUDATA\\03")) << name;
  const std::string day = name.substr(12, 2);
  EXPECT_EQ(name, "C:\\MUDATA\\03" + day + "9601.09L");
  EXPECT_TRUE(f.file(name).starts_with("     03-" + day + "-1996\r\n")) << f.file(name);
  EXPECT_NE(f.file(name + ".csv").find(",1996-03-" + day + ",09L,"), std::string::npos);
  const std::string chart = testing::pdfLayoutPages(f.file(name + ".pdf")).back();
  EXPECT_NE(chart.find("03-" + day + "-1996"), std::string::npos) << chart;
  // The counter is the one of the save's day: no counter was formed at start-up.
  EXPECT_EQ(f.file("C:\\MUDATA\\03" + day + "9600."), " 2 \r\n");
}

// A name is taken by a survey file too: a report never gets a survey file of another report.
TEST(DiskOutput, ASurveyFileLeftWithoutItsReportKeepsItsName) {
  DiskFixture f;
  f.file("C:\\MUDATA\\03079601.09L.csv") = "an older survey";
  writeReportFile(f.session);
  EXPECT_EQ(f.file("C:\\MUDATA\\03079601.09L.csv"), "an older survey");
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079601.09L"), 0u);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079602.09L"), 1u);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079602.09L.csv"), 1u);
  EXPECT_EQ(f.file(counterFile), " 3 \r\n");
}

// Its steps fail as the report file's do: a disk prompt and the step again, or the fatal report
// with the step's statement number, the report left whole and no survey file half in place.
TEST(DiskOutput, TheSurveyFileRecoversAsTheReportFileDoes) {
  const std::string surveyName = "C:\\MUDATA\\03079601.09L.csv";
  {
    DiskFixture f("\n");
    f.devices.failNext({Op::openForWriting, errnum::permissionDenied, ".csv"});
    writeReportFile(f.session);
    EXPECT_EQ(f.row(1), "DISK WRITE-PROTECTED");
    EXPECT_EQ(f.row(3), "STRIKE 'ENTER' AFTER CHECKING DISK");
    EXPECT_EQ(f.devices.callsOf(Op::openForWriting, surveyName), 2);
    EXPECT_TRUE(f.file(surveyName).starts_with("airport,"));
  }
  DiskFixture clean;
  writeReportFile(clean.session);
  const std::pair<Op, int> fatalSteps[] = {{Op::write, 9110}, {Op::closeFile, 9120}};
  for (const auto& [operation, statement] : fatalSteps) {
    DiskFixture f;
    f.devices.failNext({operation, errnum::diskFull, ".csv"});
    const auto fatal = testing::fatalOf([&] { writeReportFile(f.session); });
    ASSERT_TRUE(fatal) << statement;
    EXPECT_EQ(fatal->errorNumber, errnum::diskFull);
    EXPECT_EQ(fatal->statement, statement);
    EXPECT_EQ(f.file("C:\\MUDATA\\03079601.09L"), clean.file("C:\\MUDATA\\03079601.09L"));
    EXPECT_EQ(f.devices.files.count(surveyName), 0u);
  }
}

// A path given anew at the survey file's open: the survey file goes to that path, made first;
// a name taken there is never replaced.
TEST(DiskOutput, AfterAPathReentryTheSurveyFileGoesToTheNewPath) {
  DiskFixture f("C:\\NEWDATA\n");
  f.devices.failNext({Op::openForWriting, errnum::pathNotFound, ".csv"});
  EXPECT_FALSE(testing::fatalOf([&] { writeReportFile(f.session); }));
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079601.09L"), 1u);
  EXPECT_TRUE(f.file("C:\\NEWDATA\\03079601.09L.csv").starts_with("airport,"));
  EXPECT_TRUE(f.devices.directories.count("C:\\NEWDATA"));

  DiskFixture taken("C:\\NEWDATA\n");
  taken.devices.createDirectory("C:\\NEWDATA");
  taken.file("C:\\NEWDATA\\03079601.09L.csv") = "another report's survey";
  taken.devices.failNext({Op::openForWriting, errnum::pathNotFound, ".csv"});
  const auto fatal = testing::fatalOf([&] { writeReportFile(taken.session); });
  ASSERT_TRUE(fatal);
  EXPECT_EQ(fatal->errorNumber, errnum::fileAlreadyExists);
  EXPECT_EQ(fatal->statement, 9100);
  EXPECT_EQ(taken.file("C:\\NEWDATA\\03079601.09L.csv"), "another report's survey");
}

// The same for the document: a path given anew at its open is made, and the document goes there.
TEST(DiskOutput, AfterAPathReentryTheDocumentGoesToTheNewPathMadeFirst) {
  DiskFixture f("C:\\NEWDATA\n");
  f.devices.failNext({Op::openForWriting, errnum::pathNotFound, ".pdf"});
  EXPECT_FALSE(testing::fatalOf([&] { writeReportFile(f.session); }));
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079601.09L.csv"), 1u);
  EXPECT_TRUE(f.file("C:\\NEWDATA\\03079601.09L.pdf").starts_with("%PDF"));
  EXPECT_TRUE(f.devices.directories.count("C:\\NEWDATA"));
}

// The data set journal as the save sees it: what a resumed journal recorded, and each save line
// with whether its report was in place already when it came.
struct JournalOfSaves final : SaveRecord {
  explicit JournalOfSaves(const testing::MemoryDevices& devices) : devices(devices) {}
  std::optional<JournalSave> recordedSave() const override { return recorded; }
  void recordSave(const JournalSave& save) override {
    noted.push_back(save);
    const std::string name = save.dataPath + "\\" + reportFileName(save.date, save.sequence, "09L");
    inPlaceWhenNoted.push_back(devices.files.count(name) > 0);
  }
  const testing::MemoryDevices& devices;
  std::optional<JournalSave> recorded;
  std::vector<JournalSave> noted;
  std::vector<bool> inPlaceWhenNoted;
};

TEST(DiskOutput, TheReportIsRecordedBeforeItIsPutInPlace) {
  DiskFixture f;
  f.file(counterFile) = " 4 \r\n";
  JournalOfSaves journal(f.devices);
  writeReportFile(f.session, &journal);
  EXPECT_EQ(journal.noted, (std::vector<JournalSave>{{{3, 7, 1996}, 4, "C:\\MUDATA"}}));
  EXPECT_EQ(journal.inPlaceWhenNoted, std::vector<bool>{false});
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079604.09L"), 1u);
}

// A resumed data set whose save had recorded its report: when that report is in place with this
// data set's bytes (formed again with the recorded date), what is missing beside it is written
// and no second report; any other file of that name, or none, and the data set is saved anew,
// with the recorded date.
TEST(DiskOutput, AResumedSaveCompletesTheReportItHadPutInPlace) {
  const std::string report = "C:\\MUDATA\\03079601.09L";
  const std::string anewThere = "C:\\MUDATA\\03079602.09L";
  const std::string anewElsewhere = "C:\\NEWDATA\\03079601.09L";
  const std::string newCounter = "C:\\NEWDATA\\03079600.";
  const JournalSave recorded{{3, 7, 1996}, 1, "C:\\MUDATA"};
  DiskFixture reference;
  const std::string bytes =
      formDiskReport(reference.session.settings, reference.session.data, recorded.date);
  const struct {
    const char* what;
    std::map<std::string, std::string> there;  // besides the counter at 2
    std::vector<std::string> saved;
    // The counter files after the save, and the path re-entry's answers with the fault that
    // asks for it.
    std::map<std::string, std::string> counters = {{counterFile, " 2 \r\n"}};
    std::string answers = "";
    std::optional<testing::DeviceFault> fault = std::nullopt;
  } cases[] = {
      {"the report alone", {{report, bytes}}, {report, report + ".csv", report + ".pdf"}},
      {"the report and its survey file",
       {{report, bytes}, {report + ".csv", "KEPT"}},
       {report, report + ".csv", report + ".pdf"}},
      {"all three",
       {{report, bytes}, {report + ".csv", "KEPT"}, {report + ".pdf", "KEPT"}},
       {report, report + ".csv", report + ".pdf"}},
      {"another report of that name",
       {{report, "ANOTHER REPORT\r\n"}},
       {anewThere, anewThere + ".csv", anewThere + ".pdf"},
       {{counterFile, " 3 \r\n"}}},
      {"no report",
       {},
       {anewThere, anewThere + ".csv", anewThere + ".pdf"},
       {{counterFile, " 3 \r\n"}}},
      // A recorded path that cannot be used holds no report: the path given anew for it is
      // used once, and the data set is saved anew there.
      {"a recorded path that cannot be used",
       {{report, bytes}},
       {anewElsewhere, anewElsewhere + ".csv", anewElsewhere + ".pdf"},
       {{counterFile, " 2 \r\n"}, {newCounter, " 2 \r\n"}},
       "C:\\NEWDATA\n",
       testing::DeviceFault{.operation = Op::openForReading,
                            .errorNumber = errnum::pathNotFound,
                            .nameContains = report,
                            .times = testing::DeviceFault::everyTime}},
      // A path given anew while the counter is advanced past the report: what is missing
      // beside the report goes to the new path.
      {"a path given anew at the counter",
       {{report, bytes}},
       {report, anewElsewhere + ".csv", anewElsewhere + ".pdf"},
       {{counterFile, " 2 \r\n"}},
       "C:\\NEWDATA\n",
       testing::DeviceFault{.operation = Op::openForReading,
                            .errorNumber = errnum::pathNotFound,
                            .nameContains = counterFile}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DiskFixture f(c.answers);
    f.file(counterFile) = " 2 \r\n";
    for (const auto& [name, content] : c.there) f.file(name) = content;
    if (c.fault) f.devices.failNext(*c.fault);
    JournalOfSaves journal(f.devices);
    journal.recorded = recorded;
    const SavedFiles saved = writeReportFile(f.session, &journal);
    EXPECT_EQ(testing::savedNames(saved), c.saved);
    for (const auto& [name, content] : c.there) EXPECT_EQ(f.file(name), content) << name;
    for (const std::string& name : testing::savedNames(saved)) {
      if (!c.there.count(name)) {
        EXPECT_NE(f.file(name), "") << name;
      }
    }
    // Only a report saved anew took a number: the counter is past every report.
    for (const auto& [name, content] : c.counters) EXPECT_EQ(f.file(name), content) << name;
    const bool anew = saved.report != report;
    std::size_t reports = 0;
    for (const auto& entry : f.devices.files) reports += entry.first.ends_with(".09L");
    EXPECT_EQ(reports, c.there.count(report) + (anew ? 1 : 0));
  }
  // A save resumed on a later day keeps the date it had.
  DiskFixture f;
  JournalOfSaves journal(f.devices);
  journal.recorded = JournalSave{{3, 6, 1996}, 1, "C:\\MUDATA"};
  const SavedFiles saved = writeReportFile(f.session, &journal);
  EXPECT_EQ(saved.report, "C:\\MUDATA\\03069601.09L");
  EXPECT_TRUE(f.file(saved.report).starts_with("     03-06-1996\r\n"));
}

}  // namespace
}  // namespace musurvey

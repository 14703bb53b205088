// The data set journal seen through whole runs of the program on in-memory devices: what it
// keeps, and how an unfinished data set is offered, replayed, set aside and evaluated.
#include "journal/unfinished_data_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "errors/error_numbers.h"
#include "journal/journal_format.h"
#include "platform/scripted_terminal.h"
#include "support/memory_devices.h"
#include "support/program_on_memory.h"
#include "support/screen_dumps.h"

namespace musurvey {
namespace {

using testing::DeviceFault;
using testing::DeviceOperation;
using testing::ScreenDump;

const std::string confirmedHeader =
    "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";
const std::string reportName = "C:\\MUDATA\\12219301.27R";

// The answers of a data set from the runway to the re-entry question's last one: three runs, a
// correction in the review, a point added after the last, a re-entry of one run.
const std::vector<std::string> journaled{
    "27R", "WET, 5 C", "F",  "",    "M", "10", "0",  "",   // identification and layout
    "60",  "50",       "40", "X",   "N", "2",  "55", "Y",  // 10'L, its second reading corrected
    "62",  "58",       "",   "N",   "3", "44", "",   "Y",  // C/L, a third reading added
    "70",  "65",       "61", "-12", "",  "Y",              // 10'R
    "Y",   "10R",      "71", "XX",  "Y", "N"};             // 10'R entered again
const std::vector<std::string> afterJournal{"D", "N"};     // destination, closing question

std::string lines(const std::vector<std::string>& answers, std::size_t from = 0,
                  std::size_t to = std::string::npos) {
  std::string text;
  for (std::size_t i = from; i < answers.size() && i < to; ++i) text += answers[i] + "\n";
  return text;
}

using testing::ProgramRun;

// Runs of the program, one after another, on the same files.
struct Program : testing::ProgramOnMemory {
  Program() : ProgramOnMemory(confirmedHeader) {}

  std::vector<std::string> journalAnswers() {
    std::vector<std::string> texts;
    for (const JournalAnswer& a : readJournal(devices.files["DATASET.JNL"]).answers) {
      texts.push_back(a.text);
    }
    return texts;
  }
};

const std::string& referenceReport() {
  static const std::string report = [] {
    Program p;
    const ProgramRun run = p.run("\n" + lines(journaled) + lines(afterJournal));
    EXPECT_EQ(run.status, exitNormal);
    EXPECT_EQ(p.devices.files.count("DATASET.JNL"), 0u);  // gone with the report
    return p.devices.files.at(reportName);
  }();
  return report;
}

bool shows(const ScreenDump& screen, const std::string& text) {
  return screen.text().find(text) != std::string::npos;
}

// The notice of a data set that is kept in no journal, with its reason.
void expectJournalNotice(const ScreenDump& screen, const std::string& reason) {
  SCOPED_TRACE(screen.text());
  EXPECT_EQ(screen.line(10), "         THE DATA SET CANNOT BE KEPT IN DATASET.JNL:");
  EXPECT_EQ(screen.line(12), "         " + reason);
  EXPECT_EQ(screen.line(14), "         IF THE PROGRAM IS INTERRUPTED, THIS DATA SET IS LOST.");
  EXPECT_EQ(screen.line(16), "         STRIKE 'RETURN' TO CONTINUE");
  EXPECT_EQ(std::make_pair(screen.row, screen.column), std::make_pair(16, 37));
}

// The screens of a reference run of the journaled answers, without any notice.
const std::vector<ScreenDump>& referenceScreens() {
  static const std::vector<ScreenDump> screens = [] {
    Program p;
    return p.run("\n" + lines(journaled) + lines(afterJournal)).screens;
  }();
  return screens;
}

// The screens of a run with one notice, shown after answer `after`, left out: the screen after
// it stands as it would have without it.
void expectScreensAsWithoutNotice(std::vector<ScreenDump> screens, std::size_t after) {
  const std::size_t notice = 1 + after;  // after the confirmation and the answers before
  ASSERT_GT(screens.size(), notice);
  screens.erase(screens.begin() + static_cast<std::ptrdiff_t>(notice));
  ASSERT_EQ(screens.size(), referenceScreens().size());
  for (std::size_t i = 0; i < screens.size(); ++i) {
    EXPECT_EQ(screens[i].rows, referenceScreens()[i].rows) << i << "\n" << screens[i].text();
    EXPECT_EQ(std::make_pair(screens[i].row, screens[i].column),
              std::make_pair(referenceScreens()[i].row, referenceScreens()[i].column))
        << i;
  }
}

// Cut short after every answer, started again and resumed with "Y": the screen is the one the
// operator left, the rest is typed as if nothing had happened, and the report is the same.
TEST(UnfinishedDataSet, ResumedAfterEveryAnswerGoesOnWhereItStoppedAndReportsTheSame) {
  ASSERT_NE(referenceReport().find("RUNWAY 27R"), std::string::npos);
  for (std::size_t cut = 0; cut <= journaled.size(); ++cut) {
    SCOPED_TRACE("cut after answer " + std::to_string(cut));
    Program p;
    const ProgramRun first = p.run("\n" + lines(journaled, 0, cut));
    ASSERT_TRUE(first.inputEnded);
    EXPECT_EQ(p.journalAnswers(),
              std::vector<std::string>(journaled.begin(), journaled.begin() + cut));

    const std::string resume = cut == 0 ? "" : "Y\n";
    const ProgramRun second = p.run("\n" + resume + lines(journaled, cut) + lines(afterJournal));
    ASSERT_EQ(second.status, exitNormal) << second.screens.back().text();
    EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
    EXPECT_EQ(p.devices.files.count("DATASET.JNL"), 0u);
    EXPECT_EQ(p.devices.files.count("DATASET.BAK"), 0u);

    // The screen that waits for the first answer after the resume is the one left waiting.
    const ScreenDump& left = first.screens.back();
    const std::size_t resumed = cut == 0 ? 1 : 2;  // after the confirmation and the resume screen
    ASSERT_GT(second.screens.size(), resumed);
    const ScreenDump& found = second.screens[resumed];
    EXPECT_EQ(found.rows, left.rows) << found.text() << "\n---\n" << left.text();
    EXPECT_EQ(std::make_pair(found.row, found.column), std::make_pair(left.row, left.column));
    EXPECT_EQ(shows(second.screens[1], "AN UNFINISHED DATA SET WAS FOUND."), cut > 0);
  }
}

TEST(UnfinishedDataSet, TheResumeScreenTellsWhatWasTypedAndAsksInPlace) {
  Program p;
  p.clock.set(LocalTime{{12, 21, 1993}, 14, 5, 9});
  p.run("\n" + lines(journaled, 0, 18));  // two readings of the centerline run typed
  const ProgramRun run = p.run("\nyes\n\n");
  ASSERT_GE(run.screens.size(), 4u);
  for (std::size_t i = 1; i <= 3; ++i) {
    const ScreenDump& screen = run.screens[i];
    SCOPED_TRACE(screen.text());
    EXPECT_EQ(screen.line(10), "         AN UNFINISHED DATA SET WAS FOUND.");
    EXPECT_EQ(screen.line(12),
              "         RUNWAY 27R, 2 RUNS BEGUN, 5 READINGS, SAVED 12-21-1993 14:05");
    EXPECT_EQ(screen.line(14), "         RESUME IT?  (Y or N)");
    EXPECT_EQ(std::make_pair(screen.row, screen.column), std::make_pair(14, 31));
    for (int row : {11, 13, 15, 16}) EXPECT_EQ(screen.line(row), "");
  }
}

// The runs begun and the readings that the data set holds: a corrected reading is no new one,
// and a run entered again holds only its new readings.
TEST(UnfinishedDataSet, TheResumeScreenCountsTheRunsAndTheReadingsHeld) {
  const std::string rest = ", SAVED 12-21-1993 00:00";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"27R"}, "RUNWAY 27R, 0 RUNS BEGUN, 0 READINGS"},
      {{""}, "NO RUNWAY NUMBER, 0 RUNS BEGUN, 0 READINGS"},
      {std::vector<std::string>(journaled.begin(), journaled.begin() + 9),
       "RUNWAY 27R, 1 RUN BEGUN, 1 READING"},
      {journaled, "RUNWAY 27R, 3 RUNS BEGUN, 7 READINGS"},
      {{std::string(80, 'R')}, "RUNWAY " + std::string(11, 'R') + "..., 0 RUNS BEGUN, 0 READINGS"},
  };
  for (const auto& [answers, summary] : cases) {
    SCOPED_TRACE(summary);
    Program p;
    p.run("\n" + lines(answers));
    const ProgramRun run = p.run("\n");
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[1].line(12), "         " + summary + rest);
  }
}

TEST(UnfinishedDataSet, NoSetsItAsideAndStartsAFreshDataSet) {
  Program p;
  p.run("\n" + lines(journaled, 0, 12));
  const std::string kept = p.devices.files.at("DATASET.JNL");
  const ProgramRun run = p.run("\nN\n" + lines(journaled) + lines(afterJournal));
  EXPECT_EQ(run.status, exitNormal);
  EXPECT_TRUE(shows(run.screens[2], "ENTER THE NUMBER OF THE RUNWAY TESTED."));
  EXPECT_EQ(p.devices.files.at("DATASET.BAK"), kept);
  EXPECT_EQ(p.devices.files.count("DATASET.JNL"), 0u);
  EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
}

const JournalSettings kennedy{"KENNEDY", "ML AVIATION MU-METER", 2, 500, "C:\\MUDATA"};

std::string journalOf(const std::vector<std::string>& answers,
                      const JournalSettings& settings = kennedy) {
  std::string bytes = journalHeader(settings, LocalTime{});
  for (const std::string& answer : answers) bytes += journalAnswerLine(answer, LocalTime{});
  return bytes;
}

// Never applied halfway: a journal that cannot be read or replayed is set aside with a notice.
TEST(UnfinishedDataSet, AnUnreadableJournalIsSetAsideWithANotice) {
  std::string garbled = journalOf({"27R", "WET", "F"});
  garbled[garbled.find("WET")] = 'V';
  std::vector<std::string> tooMany = journaled;
  tooMany.push_back("D");  // the destination was never journaled: answers past the data set
  const std::pair<const char*, std::string> cases[] = {
      {"damaged before its end", garbled},
      {"another version", "MUSURVEY DATA SET JOURNAL VERSION 2\r\nDATE 12-21-1993\r\n"},
      {"not a journal", "HELLO\r\n"},
      {"answers past the re-entry question", journalOf(tooMany)},
      // Settings no configuration holds, written with a check line that matches them.
      {"device 9", journalOf({"27R"}, {"KENNEDY", "ML AVIATION MU-METER", 9, 500, "C:\\MUDATA"})},
      {"an escape in the airport",
       journalOf({"27R"}, {"K\x1b[2J", "ML AVIATION MU-METER", 2, 500, "C:\\MUDATA"})},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Program p;
    p.devices.files["DATASET.JNL"] = bytes;
    const ProgramRun run = p.run("\n\n" + lines(journaled) + lines(afterJournal));
    EXPECT_EQ(run.status, exitNormal);
    ASSERT_GE(run.screens.size(), 3u);
    const ScreenDump& notice = run.screens[1];
    EXPECT_EQ(notice.line(10),
              "         AN UNREADABLE UNFINISHED DATA SET WAS SET ASIDE AS DATASET.BAK.");
    EXPECT_EQ(notice.line(12), "         STRIKE 'RETURN' TO CONTINUE");
    EXPECT_TRUE(shows(run.screens[2], "ENTER THE NUMBER OF THE RUNWAY TESTED."));
    EXPECT_EQ(p.devices.files.at("DATASET.BAK"), bytes);
    EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
  }
}

// Setting a journal aside never fails into a loop: DATASET.BAK that cannot be replaced gives way
// to the first free DATASET.B01 to DATASET.B99, named on the notice; when none can be written,
// the journal stays untouched and the new data set goes on without one, with the journal notice.
TEST(UnfinishedDataSet, AJournalIsSetAsideUnderTheFirstNameThatCanBeWritten) {
  std::string garbled = journalOf({"27R", "WET", "F"});
  garbled[garbled.find("WET")] = 'V';
  const std::string older = "AN OLDER JOURNAL\r\n";
  struct Case {
    const char* what;
    std::function<void(testing::MemoryDevices&)> make;
    const char* name;  // where it goes; none when nowhere
  };
  const Case cases[] = {
      {"DATASET.BAK replaced", [&](auto& d) { d.files["DATASET.BAK"] = older; }, "DATASET.BAK"},
      {"DATASET.BAK no regular file", [](auto& d) { d.notFiles.insert("DATASET.BAK"); },
       "DATASET.B01"},
      {"DATASET.BAK write-protected",
       [&](auto& d) {
         d.files["DATASET.BAK"] = older;
         d.failNext({.operation = DeviceOperation::closeFile,
                     .errorNumber = errnum::permissionDenied,
                     .nameContains = "DATASET.BAK",
                     .times = DeviceFault::everyTime});
       },
       "DATASET.B01"},
      {"B01 and B02 taken",
       [&](auto& d) {
         d.notFiles.insert("DATASET.BAK");
         d.files["DATASET.B01"] = older;
         d.notFiles.insert("DATASET.B02");
       },
       "DATASET.B03"},
      {"no name can be written",
       [](auto& d) {
         d.failNext({.operation = DeviceOperation::openForWriting,
                     .errorNumber = errnum::permissionDenied,
                     .nameContains = "DATASET.B",
                     .times = DeviceFault::everyTime});
       },
       nullptr},
  };
  for (const bool declined : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (declined ? ", resume declined" : ", unreadable"));
      Program p;
      const std::string journal = declined ? journalOf({"27R"}) : garbled;
      p.devices.files["DATASET.JNL"] = journal;
      c.make(p.devices);
      const auto before = p.devices.files;
      const std::string firstAnswers = declined ? "\nN\n" : "\n";
      const std::string notice = c.name != nullptr && !declined ? "\n" : "";
      const std::string afterRunway = c.name == nullptr ? "\n" : "";
      const ProgramRun run = p.run(firstAnswers + notice + lines(journaled, 0, 1) + afterRunway +
                                   lines(journaled, 1) + lines(afterJournal));
      EXPECT_EQ(run.status, exitNormal) << run.screens.back().text();
      EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
      if (c.name == nullptr) {
        EXPECT_EQ(p.devices.files.at("DATASET.JNL"), journal);
        EXPECT_EQ(p.devices.files.count("DATASET.BAK"), 0u);
        EXPECT_EQ(p.devices.files.count("DATASET.B01"), 0u);
        const std::size_t runway = declined ? 3 : 2;  // after the confirmation (and the offer)
        ASSERT_GT(run.screens.size(), runway);
        expectJournalNotice(run.screens[runway],
                            "DATASET.JNL HOLDS A DATA SET THAT CANNOT BE SET ASIDE");
        continue;
      }
      EXPECT_EQ(p.devices.files.at(c.name), journal);
      EXPECT_EQ(p.devices.files.count("DATASET.JNL"), 0u);  // gone with the report
      for (const auto& [name, bytes] : before) {
        if (name != c.name && name != "DATASET.JNL") {
          EXPECT_EQ(p.devices.files.at(name), bytes) << name;
        }
      }
      if (!declined) {
        EXPECT_EQ(run.screens[1].line(10),
                  "         AN UNREADABLE UNFINISHED DATA SET WAS SET ASIDE AS " +
                      std::string(c.name) + ".");
      }
    }
  }
}

// A journal with no whole answer (a crash while its first line was written) holds nothing to
// lose: no question, and the next data set's journal replaces it.
TEST(UnfinishedDataSet, AJournalWithoutAWholeAnswerIsNotOffered) {
  Program p;
  const std::string whole = journalOf({"27R"});
  p.devices.files["DATASET.JNL"] = whole.substr(0, whole.size() - 2);
  const ProgramRun run = p.run("\n" + lines(journaled, 0, 2));
  EXPECT_TRUE(shows(run.screens[1], "ENTER THE NUMBER OF THE RUNWAY TESTED."));
  EXPECT_EQ(p.journalAnswers(), (std::vector<std::string>{"27R", "WET, 5 C"}));
  EXPECT_EQ(p.devices.files.count("DATASET.BAK"), 0u);
}

// A DATASET.JNL that cannot be read, or that is no regular file (a link, also one that leads
// nowhere, a directory, a FIFO, a file larger than any journal), is never read, replaced or
// deleted, and never stops a start: the data set goes on without a journal, and the operator is
// told so at its first answer.
TEST(UnfinishedDataSet, AJournalThatCannotBeReadIsLeftAsItIsWithANotice) {
  const std::string unknown = journalOf({"27R"});
  struct Case {
    const char* what;
    std::function<void(testing::MemoryDevices&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"not a regular file", [](auto& d) { d.notFiles.insert("DATASET.JNL"); },
       "DATASET.JNL IS NOT A REGULAR FILE"},
      {"larger than any journal",
       [](auto& d) { d.files["DATASET.JNL"] = std::string(largestJournalFile + 1, 'A'); },
       "DATASET.JNL IS NOT A REGULAR FILE"},
      {"a disk that is not ready",
       [&](auto& d) {
         d.files["DATASET.JNL"] = unknown;
         d.failNext({.operation = DeviceOperation::openForReading,
                     .errorNumber = errnum::diskNotReady,
                     .nameContains = "DATASET.JNL",
                     .times = DeviceFault::everyTime});
       },
       "THE DISK IS NOT READY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program p;
    c.make(p.devices);
    const auto before = p.devices.files;
    const ProgramRun run =
        p.run("\n" + lines(journaled, 0, 1) + "\n" + lines(journaled, 1) + lines(afterJournal));
    EXPECT_EQ(run.status, exitNormal);
    ASSERT_GE(run.screens.size(), 3u);
    expectJournalNotice(run.screens[2], c.reason);
    expectScreensAsWithoutNotice(run.screens, 1);
    EXPECT_EQ(p.devices.files.count("DATASET.BAK"), 0u);
    EXPECT_EQ(p.devices.files.count("DATASET.JNL"), before.count("DATASET.JNL"));
    if (before.count("DATASET.JNL")) {
      EXPECT_EQ(p.devices.files.at("DATASET.JNL"), before.at("DATASET.JNL"));
    }
    EXPECT_EQ(p.devices.callsOf(DeviceOperation::extendFile, "DATASET.JNL"), 0);
    EXPECT_EQ(p.devices.callsOf(DeviceOperation::deleteFile, "DATASET.JNL"), 0);
    EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
  }
}

// The resumed data set keeps the device, interval, data path and airport it was typed with; the
// next data set has the configuration's again.
TEST(UnfinishedDataSet, OtherSettingsAreNamedAndUsedForThatDataSetOnly) {
  Program p;
  p.run("\n" + lines(journaled, 0, 20));
  p.devices.files["HEADER"] =
      "1\r\nLOGAN\r\nK. J. LAW RUNWAY FRICTION TESTER\r\n 3 \r\nC:\\OTHER\r\n 250 \r\n1\r\n";
  const ProgramRun run = p.run("\nY\n" + lines(journaled, 20) + "D\nY\n" + lines(journaled, 0, 9));
  const ScreenDump& offer = run.screens[1];
  EXPECT_EQ(offer.line(16),
            "         IT WAS TYPED WITH OTHER SETTINGS; IT WILL BE EVALUATED WITH THEM:");
  EXPECT_EQ(offer.line(17), "           AIRPORT: KENNEDY");
  EXPECT_EQ(offer.line(18), "           DEVICE: 2 - ML AVIATION MU-METER");
  EXPECT_EQ(offer.line(19), "           AVERAGING INTERVAL: 500 FEET");
  EXPECT_EQ(offer.line(20), "           DATA PATH: C:\\MUDATA");
  EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
  EXPECT_TRUE(p.devices.directories.count("C:\\OTHER"));
  // The next data set: the configuration's interval on the entry screen.
  EXPECT_TRUE(run.screens.back().line(1).starts_with("         ENTER MU DATA FOR  250 '"))
      << run.screens.back().text();
}

// Without the directory's lock a journal could be another program's: it is neither read nor
// written, and each data set says so once, at its first answer.
TEST(UnfinishedDataSet, WithoutTheDirectoryLockNoJournalIsKeptAndTheOperatorIsTold) {
  Program p;
  p.directoryHeld = false;
  const std::string other = journalOf({"09L"});
  p.devices.files["DATASET.JNL"] = other;
  const std::string dataSet = lines(journaled, 0, 1) + "\n" + lines(journaled, 1) + "D\n";
  const ProgramRun run = p.run("\n" + dataSet + "Y\n" + dataSet + "N\n");
  EXPECT_EQ(run.status, exitNormal);
  ASSERT_GT(run.screens.size(), 2u);
  expectJournalNotice(run.screens[2], "THE DIRECTORY CANNOT BE LOCKED");
  int notices = 0;
  for (const ScreenDump& screen : run.screens) notices += shows(screen, "CANNOT BE KEPT");
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(p.devices.files.at("DATASET.JNL"), other);
  EXPECT_EQ(p.devices.callsOf(DeviceOperation::extendFile, "DATASET.JNL"), 0);
  EXPECT_EQ(p.devices.callsOf(DeviceOperation::openForReading, "DATASET.JNL"), 0);
  EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
}

// Each answer is in the journal before the next question shows; the answers to the trap's own
// prompts are not, nor the confirmation, the destination or the closing question.
TEST(UnfinishedDataSet, EachAnswerIsKeptBeforeTheNextQuestionAndOnlyTheDataSetsAnswers) {
  Program p;
  p.devices.failNext({.operation = DeviceOperation::openForReading,
                      .errorNumber = errnum::diskNotReady,
                      .nameContains = "HEADER"});
  std::istringstream input("\n\n" + lines(journaled));
  std::ostringstream output;
  struct Watcher : ScriptedTerminal {
    Watcher(std::istream& in, std::ostream& out, Program& p) : ScriptedTerminal(in, out), p(p) {}
    void beginAnswer(const ScreenModel& screen) override {
      kept.push_back(p.journalAnswers().size());
      ScriptedTerminal::beginAnswer(screen);
    }
    Program& p;
    std::vector<std::size_t> kept;
  } watcher(input, output, p);
  EXPECT_THROW(runProgram(watcher, p.devices, p.clock, defaultCreditLines()), InputEnded);
  EXPECT_EQ(p.journalAnswers(), journaled);
  // The disk prompt, the confirmation and the runway find none; then one more before every
  // question, and at the destination all.
  std::vector<std::size_t> expected{0, 0, 0};
  for (std::size_t n = 1; n <= journaled.size(); ++n) expected.push_back(n);
  EXPECT_EQ(watcher.kept, expected);
  EXPECT_NE(output.str().find("DISK NOT READY"), std::string::npos);
}

// A journal that cannot be written, for any reason, never reaches the error trap: the operator
// is told once, the screen stands again as it stood and the answer goes on to its question, the
// journal keeps the whole answers before, and the data set goes on to its report. The next data
// set tries again.
TEST(UnfinishedDataSet, AJournalThatCannotBeWrittenGivesOneNoticeAndTheDataSetGoesOn) {
  const std::pair<int, const char*> cases[] = {
      {errnum::diskFull, "THE DISK IS FULL"},
      {errnum::permissionDenied, "THE DIRECTORY IS WRITE-PROTECTED"},
      {errnum::pathFileAccessError, "ACCESS IS DENIED"},
      {errnum::deviceIoError, "THE DISK REPORTS AN INPUT/OUTPUT ERROR"},
      {errnum::diskMediaError, "THE DIRECTORY OR THE JOURNAL IS GONE"},
  };
  constexpr std::size_t failing = 5;  // the sixth answer is not kept
  for (const auto& [error, reason] : cases) {
    SCOPED_TRACE(reason);
    const DeviceFault fault{.operation = DeviceOperation::extendFile,
                            .errorNumber = error,
                            .after = static_cast<int>(failing)};
    const std::string noticeAfterSixth =
        lines(journaled, 0, failing + 1) + "\n" + lines(journaled, failing + 1);

    Program cut;
    cut.devices.failNext(fault);
    const ProgramRun cutRun = cut.run("\n" + noticeAfterSixth);
    EXPECT_TRUE(cutRun.inputEnded);
    EXPECT_EQ(cut.journalAnswers(),
              std::vector<std::string>(journaled.begin(), journaled.begin() + failing));
    EXPECT_EQ(cut.devices.callsOf(DeviceOperation::extendFile, "DATASET.JNL"), failing + 1);

    Program whole;
    whole.devices.failNext(fault);
    const ProgramRun run = whole.run("\n" + noticeAfterSixth + lines(afterJournal));
    EXPECT_EQ(run.status, exitNormal);
    ASSERT_GT(run.screens.size(), failing + 2);
    expectJournalNotice(run.screens[1 + failing + 1], reason);
    expectScreensAsWithoutNotice(run.screens, failing + 1);
    EXPECT_EQ(whole.devices.files.at(reportName), referenceReport());
    EXPECT_EQ(whole.devices.files.count("DATASET.JNL"), 0u);  // its beginning went with the report

    // The next data set is kept again.
    Program next;
    next.devices.failNext(fault);
    const ProgramRun twice =
        next.run("\n" + noticeAfterSixth + "D\nY\n" + lines(journaled, 0, failing + 3));
    ASSERT_TRUE(twice.inputEnded);
    int notices = 0;
    for (const ScreenDump& screen : twice.screens) notices += shows(screen, "CANNOT BE KEPT");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(next.journalAnswers(),
              std::vector<std::string>(journaled.begin(), journaled.begin() + failing + 3));
  }
}

}  // namespace
}  // namespace musurvey

// The data set journal seen through whole runs of the program on in-memory devices: what it
// keeps, and how an unfinished data set is offered, replayed, set aside and evaluated.
#include "app/unfinished_data_set.h"

#include <gtest/gtest.h>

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

std::string journalOf(const std::vector<std::string>& answers) {
  std::string bytes =
      journalHeader({"KENNEDY", "ML AVIATION MU-METER", 2, 500, "C:\\MUDATA"}, LocalTime{});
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

// A journal file that cannot be read (a refused access, a file too large for a journal) is left
// as it is: nothing is offered, and no journal of the new data set replaces it.
TEST(UnfinishedDataSet, AJournalThatCannotBeReadIsLeftAsItIs) {
  Program p;
  const std::string unknown = journalOf({"27R"});
  p.devices.files["DATASET.JNL"] = unknown;
  p.devices.failNext({.operation = DeviceOperation::openForReading,
                      .errorNumber = errnum::pathFileAccessError,
                      .nameContains = "DATASET.JNL",
                      .times = DeviceFault::everyTime});
  const ProgramRun run = p.run("\n" + lines(journaled) + lines(afterJournal));
  EXPECT_EQ(run.status, exitNormal);
  EXPECT_TRUE(shows(run.screens[1], "ENTER THE NUMBER OF THE RUNWAY TESTED."));
  EXPECT_EQ(p.devices.files.at("DATASET.JNL"), unknown);
  EXPECT_EQ(p.devices.files.count("DATASET.BAK"), 0u);
  EXPECT_EQ(p.devices.files.at(reportName), referenceReport());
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

// Each answer is in the journal before the next question shows; the answers to the trap's own
// prompts are not, nor the confirmation, the destination or the closing question.
TEST(UnfinishedDataSet, EachAnswerIsKeptBeforeTheNextQuestionAndOnlyTheDataSetsAnswers) {
  Program p;
  p.devices.failNext(
      {.operation = DeviceOperation::extendFile, .errorNumber = errnum::diskNotReady, .after = 3});
  std::istringstream input("\n" + lines(journaled, 0, 4) + "\n" + lines(journaled, 4));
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
  // Before the confirmation and the runway none; the disk prompt after the fourth answer finds
  // three; then one more before every question, and at the destination all.
  std::vector<std::size_t> expected{0, 0, 1, 2, 3, 3};
  for (std::size_t n = 4; n <= journaled.size(); ++n) expected.push_back(n);
  EXPECT_EQ(watcher.kept, expected);
  EXPECT_NE(output.str().find("DISK NOT READY"), std::string::npos);
}

// A refused access to the journal (75) is passed over like any other: from there the journal
// keeps no more answers, so it stays a whole beginning of them, and the data set goes on.
TEST(UnfinishedDataSet, ARefusedJournalWriteStopsTheJournalAndTheDataSetGoesOn) {
  const DeviceFault refused{.operation = DeviceOperation::extendFile,
                            .errorNumber = errnum::pathFileAccessError,
                            .after = 5};
  Program cut;
  cut.devices.failNext(refused);
  EXPECT_TRUE(cut.run("\n" + lines(journaled)).inputEnded);
  EXPECT_EQ(cut.journalAnswers(),
            std::vector<std::string>(journaled.begin(), journaled.begin() + 5));

  Program whole;
  whole.devices.failNext(refused);
  EXPECT_EQ(whole.run("\n" + lines(journaled) + lines(afterJournal)).status, exitNormal);
  EXPECT_EQ(whole.devices.files.at(reportName), referenceReport());
  EXPECT_EQ(whole.devices.files.count("DATASET.JNL"), 0u);
}

}  // namespace
}  // namespace musurvey

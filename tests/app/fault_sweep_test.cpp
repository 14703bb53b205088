// Every file and device step of a whole first-start session, made to fail once with each error
// number the trap knows: the operator must see that error's response, the session must come to
// its end, and every file must hold a complete content, never a partly written one.
//
// The session: no "HEADER" yet (the trap creates it), setup with the data path A:\MUDATA (a
// directory to create, and a floppy path, so the floppy prompt and the write-protection probe
// run), one single-run survey sent to both printer and disk. The data path holds a counter file
// at 5 and an older report with sequence 05, which the new report must pass over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "errors/error_numbers.h"
#include "journal/journal_format.h"
#include "platform/terminal.h"
#include "support/fixed_clock.h"
#include "support/memory_devices.h"
#include "text/screen_model.h"

namespace musurvey {
namespace {

using testing::DeviceCall;
using testing::DeviceOperation;
using testing::MemoryDevices;

const std::string counterName = "A:\\MUDATA\\12219300.";
const std::string oldReportName = "A:\\MUDATA\\12219305.09L";
const std::string oldReport = "AN OLDER REPORT\r\n";
const std::string newReportName = "A:\\MUDATA\\12219306.09L";
const std::string newSurveyName = newReportName + ".csv";
const std::string newDocumentName = newReportName + ".pdf";
const std::string reenteredPath = "A:\\NEWDATA";

std::string configuration(const std::string& dataPath) {
  return "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\n" + dataPath + "\r\n 500 \r\n1\r\n";
}

// One screen as the operator saw it before an answer (or at the end).
struct SeenScreen {
  std::vector<std::string> rows;  // rows 1 to 25, trailing blanks removed
  int cursorRow = 1;
  int failuresBefore = 0;  // how many injected failures had been raised when it was shown

  const std::string& row(int number) const { return rows.at(number - 1); }
  bool hasLine(const std::string& text) const {
    return std::find(rows.begin(), rows.end(), text) != rows.end();
  }
  bool shows(const std::string& text) const {
    for (const std::string& line : rows) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string text() const {
    std::string all;
    for (int n = 1; n <= 25; ++n) all += std::to_string(n) + "|" + row(n) + "\n";
    return all;
  }
};

// An operator who reads the screen and gives the answer it asks for, so that every recovery (a
// prompt, a restart, the path re-entry) can run to its end. Gives up after a bounded number of
// answers, and on a screen it does not know, by ending the input.
class Operator : public Terminal {
 public:
  explicit Operator(const MemoryDevices& devices) : devices_(devices) {}

  void beginAnswer(const ScreenModel& screen) override {
    remember(screen);
    if (screens.size() > 300) throw InputEnded();
    const std::optional<std::string> answer = answerFor(screens.back());
    if (!answer) {
      unknownScreen = true;
      throw InputEnded();
    }
    keys_.clear();
    for (char c : *answer) keys_.push_back({Key::Kind::character, static_cast<std::uint8_t>(c)});
    keys_.push_back({Key::Kind::enter, 0});
    next_ = 0;
  }
  Key readKey(const ScreenModel&) override {
    if (next_ >= keys_.size()) throw InputEnded();
    return keys_[next_++];
  }
  void setKeyboardLocks(KeyboardLocks) override {}
  void finish(const ScreenModel& screen) override { remember(screen); }

  std::vector<SeenScreen> screens;
  bool unknownScreen = false;

 private:
  void remember(const ScreenModel& screen) {
    SeenScreen seen;
    for (int row = 1; row <= screenRows; ++row) {
      std::string text = screen.rowText(row);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
      seen.rows.push_back(text);
    }
    seen.cursorRow = screen.row();
    seen.failuresBefore = devices_.failuresRaised();
    screens.push_back(std::move(seen));
  }

  static std::optional<std::string> answerFor(const SeenScreen& s) {
    if (s.row(s.cursorRow).find("STRIKE 'ENTER' AFTER CHECKING") != std::string::npos) return "";
    if (s.row(s.cursorRow).find("STRIKE 'RETURN' TO CONTINUE") != std::string::npos) return "";
    if (s.row(1).find("UNABLE TO CREATE DIRECTORY") != std::string::npos) return reenteredPath;
    if (s.shows("DO YOU WANT TO EVALUATE ANOTHER DATA SET?")) return "N";
    // A restart after the data set was typed finds it in the journal: it goes on from there.
    if (s.shows("RESUME IT?  (Y or N)")) return "Y";
    if (s.shows("ENTER 'Y' TO ACCEPT DATA")) return "Y";
    if (s.shows("ENTER MU DATA FOR")) {
      // Rows 6, 7 and 8 take the three readings; the fourth interval ends the run.
      static const std::map<int, std::string> readings{{6, "60"}, {7, "50"}, {8, "60"}};
      const auto reading = readings.find(s.cursorRow);
      return reading == readings.end() ? "X" : reading->second;
    }
    static const std::vector<std::pair<std::string, std::string>> answers{
        {"ENTER THE AIRPORT NAME.", "KENNEDY"},
        {"FRICTION MEASURING DEVICE USED.", "2"},
        {"AVERAGING INTERVAL CODE.", "B"},
        {"PRINTER PORT NUMBER", "1"},
        {"ENTER THE PATH FOR FRICTION DATA.", "A:\\MUDATA"},
        {"IS THIS INFORMATION CORRECT?", ""},
        {"ENTER THE NUMBER OF THE RUNWAY TESTED.", "09L"},
        {"ENTER OPERATOR'S NOTE.", "DRY"},
        {"TEST SPEED", "F"},
        {"START POINT.", ""},
        {"TYPE OF TEST TO BE EVALUATED.", "S"},
        {"DO YOU NEED TO REENTER ANY DATA?", "N"},
        {"SEND DATA TO:", "B"},
        {"INSERT A FORMATTED FLOPPY DISK", ""},
    };
    for (const auto& [question, answer] : answers) {
      if (s.shows(question)) return answer;
    }
    return std::nullopt;
  }

  const MemoryDevices& devices_;
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

struct SessionOutcome {
  int status = -1;
  bool inputEnded = false;
  bool unknownScreen = false;
  std::vector<SeenScreen> screens;
  std::map<std::string, std::string> files;
  std::string printed;
  std::vector<DeviceCall> calls;
};

// The whole session, with at most one injected fault.
SessionOutcome runSession(const std::function<void(MemoryDevices&)>& inject) {
  MemoryDevices devices;
  devices.files[counterName] = " 5 \r\n";
  devices.files[oldReportName] = oldReport;
  inject(devices);
  Operator op(devices);
  FixedClock clock(CalendarDate{12, 21, 1993});
  SessionOutcome outcome;
  try {
    outcome.status = runProgram(op, devices, clock, defaultCreditLines());
  } catch (const InputEnded&) {
    outcome.inputEnded = true;
  }
  outcome.unknownScreen = op.unknownScreen;
  outcome.screens = std::move(op.screens);
  outcome.files = devices.files;
  outcome.printed = devices.printed;
  outcome.calls = devices.calls();
  return outcome;
}

// One file or device step of the session, as it can be made to fail alone.
struct SessionStep {
  DeviceOperation operation;
  std::string name;
  int after;   // earlier calls that a fault on this name lets through
  int lowest;  // the statement numbers a fatal report may name for it
  int highest;
  bool insideTrap;  // a step of the trap's own recovery
  std::string label;
};

// The statements of a step, from the operation and the kind of file it works on.
std::pair<int, int> statementsOf(DeviceOperation operation, const std::string& name, int after,
                                 bool insideTrap) {
  using Op = DeviceOperation;
  struct Row {
    Op operation;
    int lowest;
    int highest;
  };
  auto pick = [&](std::initializer_list<Row> rows) -> std::pair<int, int> {
    for (const Row& row : rows) {
      if (row.operation == operation) return {row.lowest, row.highest};
    }
    return {0, 0};
  };
  if (insideTrap) {
    return pick(
        {{Op::openForWriting, 8700, 8700}, {Op::write, 8710, 8710}, {Op::closeFile, 8720, 8720}});
  }
  if (name == "HEADER") {
    return pick({{Op::openForReading, 310, 310},
                 {Op::openForWriting, 1430, 1430},
                 {Op::write, 1440, 1500},
                 {Op::closeFile, 1510, 1510}});
  }
  if (name.find("PROTECT.TST") != std::string::npos) {
    return pick({{Op::openForWriting, 7470, 7470},
                 {Op::closeFile, 7480, 7480},
                 {Op::deleteFile, 7490, 7490}});
  }
  if (name == counterName) {
    return pick({{Op::openForReading, 7540, 7540},
                 {Op::openForWriting, 7610, 7610},
                 {Op::write, 7620, 7620},
                 {Op::closeFile, 7630, 7630}});
  }
  if (name == newReportName) {
    return pick(
        {{Op::openForWriting, 7670, 7670}, {Op::write, 7680, 8070}, {Op::closeFile, 8080, 8080}});
  }
  if (name == newDocumentName) {
    return pick(
        {{Op::openForWriting, 9210, 9210}, {Op::write, 9220, 9220}, {Op::closeFile, 9230, 9230}});
  }
  // The data directory is made on the path screen and after the confirmation, then for the save.
  if (operation == Op::createDirectory && after >= 2) return {9500, 9500};
  if (name == newSurveyName) {
    return pick(
        {{Op::openForWriting, 9100, 9100}, {Op::write, 9110, 9110}, {Op::closeFile, 9120, 9120}});
  }
  return pick({{Op::createDirectory, 8940, 8940},
               {Op::openPrinter, 6870, 6870},
               {Op::printerSend, 6890, 7300},
               {Op::closePrinter, 7310, 7310}});
}

// The steps of the recorded session. Of the many writes to one file or sends to the printer the
// first, one in the middle and the last stand for the rest.
std::vector<SessionStep> stepsOf(const std::vector<DeviceCall>& calls) {
  std::vector<std::size_t> chosen;
  std::size_t i = 0;
  while (i < calls.size()) {
    const DeviceOperation op = calls[i].operation;
    if (op != DeviceOperation::write && op != DeviceOperation::printerSend) {
      chosen.push_back(i++);
      continue;
    }
    std::size_t end = i;
    while (end < calls.size() && calls[end].operation == op && calls[end].name == calls[i].name) {
      ++end;
    }
    for (std::size_t pick : {i, i + (end - i) / 2, end - 1}) {
      if (chosen.empty() || chosen.back() != pick) chosen.push_back(pick);
    }
    i = end;
  }

  std::vector<SessionStep> steps;
  bool creatingMissingFile = false;
  for (std::size_t index : chosen) {
    const DeviceCall& call = calls[index];
    int after = 0;
    for (std::size_t j = 0; j < index; ++j) {
      if (calls[j].operation == call.operation &&
          calls[j].name.find(call.name) != std::string::npos) {
        ++after;
      }
    }
    // On a first start the first "HEADER" opened for writing is the trap's missing-file
    // recovery; every other file of the session exists when it is read.
    if (call.operation == DeviceOperation::openForWriting) {
      creatingMissingFile = call.name == "HEADER" && after == 0;
    }
    const bool insideTrap =
        creatingMissingFile &&
        (call.operation == DeviceOperation::openForWriting ||
         call.operation == DeviceOperation::write || call.operation == DeviceOperation::closeFile);
    if (call.operation == DeviceOperation::closeFile) creatingMissingFile = false;
    const auto [lowest, highest] = statementsOf(call.operation, call.name, after, insideTrap);
    steps.push_back(SessionStep{call.operation, call.name, after, lowest, highest, insideTrap,
                                std::string(testing::operationName(call.operation)) + " " +
                                    call.name + " #" + std::to_string(after)});
  }
  return steps;
}

const SessionOutcome& recording() {
  static const SessionOutcome outcome = runSession([](MemoryDevices&) {});
  return outcome;
}

const std::vector<SessionStep>& sessionSteps() {
  static const std::vector<SessionStep> steps = stepsOf(recording().calls);
  return steps;
}

TEST(FaultSweep, RecordedSessionEndsNormallyAndCoversEveryKindOfStep) {
  const SessionOutcome& run = recording();
  ASSERT_EQ(run.status, exitNormal);
  EXPECT_EQ(run.files.at("HEADER"), configuration("A:\\MUDATA"));
  EXPECT_EQ(run.files.at(counterName), " 7 \r\n");
  EXPECT_EQ(run.files.at(oldReportName), oldReport);
  EXPECT_NE(run.files.at(newReportName).find("RUNWAY 09L"), std::string::npos);
  EXPECT_TRUE(run.files.at(newSurveyName).starts_with("airport,device,")) << newSurveyName;
  EXPECT_EQ(run.files.count("A:\\MUDATAPROTECT.TST"), 0u);
  EXPECT_NE(run.printed.find("RUNWAY 09L"), std::string::npos);

  std::map<std::string, bool> seen;
  for (const SessionStep& step : sessionSteps()) seen[step.label.substr(0, step.label.find('#'))];
  for (const char* expected : {"read HEADER ",
                               "open HEADER ",
                               "write HEADER ",
                               "close HEADER ",
                               "mkdir A:\\MUDATA ",
                               "open A:\\MUDATAPROTECT.TST ",
                               "close A:\\MUDATAPROTECT.TST ",
                               "delete A:\\MUDATAPROTECT.TST ",
                               "read A:\\MUDATA\\12219300. ",
                               "open A:\\MUDATA\\12219300. ",
                               "write A:\\MUDATA\\12219300. ",
                               "close A:\\MUDATA\\12219300. ",
                               "open A:\\MUDATA\\12219306.09L ",
                               "write A:\\MUDATA\\12219306.09L ",
                               "close A:\\MUDATA\\12219306.09L ",
                               "printer-open lpt1: ",
                               "printer-send lpt1: ",
                               "printer-close lpt1: ",
                               "extend DATASET.JNL ",
                               "delete DATASET.JNL "}) {
    EXPECT_TRUE(seen.count(expected)) << "no step " << expected;
  }
  for (const char* operation : {"open ", "write ", "close "}) {
    EXPECT_TRUE(seen.count(operation + newSurveyName + " ")) << "no step " << operation;
  }
}

struct Injection {
  SessionStep step;
  int error;
};

void PrintTo(const Injection& injection, std::ostream* out) {
  *out << injection.step.label << ", error " << injection.error;
}

std::string injectionName(const ::testing::TestParamInfo<Injection>& info) {
  std::string name = info.param.step.label + " e" + std::to_string(info.param.error);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return std::to_string(info.index) + "_" + name;
}

std::vector<Injection> injections() {
  static const int errors[] = {errnum::deviceFault,      errnum::outOfPaper,
                               errnum::diskNotReady,     errnum::deviceIoError,
                               errnum::permissionDenied, errnum::fileNotFound,
                               errnum::inputPastEnd,     errnum::pathFileAccessError,
                               errnum::pathNotFound,     errnum::badFileName,
                               errnum::diskFull};
  std::vector<Injection> all;
  for (const SessionStep& step : sessionSteps()) {
    for (int error : errors) {
      // Devices never raise these from extendFile: their recoveries act on other files.
      const bool impossible = step.operation == DeviceOperation::extendFile &&
                              (error == errnum::fileNotFound || error == errnum::pathNotFound ||
                               error == errnum::badFileName);
      if (!impossible) all.push_back({step, error});
    }
  }
  return all;
}

class FaultSweep : public ::testing::TestWithParam<Injection> {};

// The first screen shown after the fault.
const SeenScreen* responseOf(const SessionOutcome& run) {
  for (const SeenScreen& screen : run.screens) {
    if (screen.failuresBefore > 0) return &screen;
  }
  return nullptr;
}

bool isPromptError(int error) {
  return error == errnum::deviceFault || error == errnum::outOfPaper ||
         error == errnum::diskNotReady || error == errnum::deviceIoError ||
         error == errnum::permissionDenied;
}

void expectPrompt(const SeenScreen& screen, int error) {
  static const std::map<int, std::pair<std::string, std::string>> rows{
      {errnum::deviceFault, {"PRINTER IS NOT ON-LINE", "STRIKE 'ENTER' AFTER CHECKING PRINTER"}},
      {errnum::outOfPaper, {"PRINTER IS OUT OF PAPER", "STRIKE 'ENTER' AFTER CHECKING PRINTER"}},
      {errnum::diskNotReady, {"DISK NOT READY", "STRIKE 'ENTER' AFTER CHECKING DISK"}},
      {errnum::deviceIoError, {"DISK NOT READY", "STRIKE 'ENTER' AFTER CHECKING DISK"}},
      {errnum::permissionDenied, {"DISK WRITE-PROTECTED", "STRIKE 'ENTER' AFTER CHECKING DISK"}},
  };
  const auto& [message, prompt] = rows.at(error);
  ASSERT_GE(screen.cursorRow, 3) << screen.text();
  EXPECT_EQ(screen.row(screen.cursorRow), prompt) << screen.text();
  EXPECT_EQ(screen.row(screen.cursorRow - 1), "") << screen.text();
  // The message follows whatever the interrupted step had put on its line.
  const std::string& line = screen.row(screen.cursorRow - 2);
  EXPECT_TRUE(line.ends_with(message)) << screen.text();
}

// Every file the session leaves is one whole content: the old one, the new one, or (after a
// recovery that writes or removes it) the trap's own.
// `passedOver` names a file from which a write was passed over (75): it misses that text, and
// the document beside it shows the report as that file holds it.
void expectOnlyWholeFiles(const SessionOutcome& run, const std::string& goldenReport,
                          const std::string& goldenSurvey, const std::string& goldenDocument,
                          const std::string& passedOver = "") {
  static const std::regex counterContent(R"(( [0-9]+ |1)\r\n)");
  for (const auto& [name, bytes] : run.files) {
    SCOPED_TRACE(name);
    // The document shows the report's lines as the report file got them.
    if (name == passedOver || (!passedOver.empty() && name == passedOver + ".pdf")) {
      continue;
    } else if (name == "HEADER") {
      EXPECT_TRUE(bytes == "0\r\n" || bytes == configuration("A:\\MUDATA") ||
                  bytes == configuration(reenteredPath))
          << bytes;
    } else if (name.ends_with("00.") || name.ends_with("00.09L")) {
      EXPECT_TRUE(std::regex_match(bytes, counterContent)) << bytes;
    } else if (name == oldReportName) {
      EXPECT_EQ(bytes, oldReport);
    } else if (name.ends_with("PROTECT.TST")) {
      EXPECT_EQ(bytes, "");
    } else if (name.ends_with(".csv")) {
      EXPECT_EQ(bytes, goldenSurvey);
    } else if (name.ends_with(".pdf")) {
      EXPECT_TRUE(bytes == goldenDocument) << "a document that is not the whole one";
    } else if (name == "DATASET.JNL" && bytes.empty()) {
      // Emptied where it could not be deleted: it offers nothing again.
    } else if (name == "DATASET.JNL") {
      // A journal left behind holds the first answers of the survey, whole.
      static const std::vector<std::string> survey{"09L", "DRY", "F", "",  "S", "60",
                                                   "50",  "60",  "X", "Y", "N"};
      const JournalContents contents = readJournal(bytes);
      ASSERT_EQ(contents.kind, JournalContents::Kind::answers) << bytes;
      ASSERT_LE(contents.answers.size(), survey.size()) << bytes;
      for (std::size_t i = 0; i < contents.answers.size(); ++i) {
        EXPECT_EQ(contents.answers[i].text, survey[i]) << i;
      }
    } else {
      EXPECT_EQ(bytes, goldenReport);
    }
  }
}

// The silent recoveries that end in an error inside the trap, by the rules as they stand.
std::optional<std::string> trapFailureOf(const SessionStep& step, int error) {
  // On a first start "HEADER" does not exist yet: the short-file recovery after the open (62,
  // or 75 passed over so that the read runs past the end) cannot delete it.
  if (step.label == "read HEADER #0" &&
      (error == errnum::inputPastEnd || error == errnum::pathFileAccessError)) {
    return "File not found in 8750";
  }
  return std::nullopt;
}

// Only the reads of HEADER and of the counter file have their file created when it is missing
// (53) or deleted when it ends too early (62); the same errors of any other step are fatal.
bool readsItsOwnFile(const SessionStep& step) {
  return step.operation == DeviceOperation::openForReading &&
         (step.name == "HEADER" || step.name == counterName);
}

void expectFatalReport(const SeenScreen& response, int error, const SessionStep& step) {
  EXPECT_TRUE(response.shows("FATAL ERROR - PROGRAM STOPPED")) << response.text();
  EXPECT_TRUE(response.hasLine("ERROR NUMBER =  " + std::to_string(error))) << response.text();
  bool named = false;
  for (int n = step.lowest; n <= step.highest; n += 10) {
    named = named || response.hasLine("LINE NUMBER  =  " + std::to_string(n));
  }
  EXPECT_TRUE(named) << step.lowest << "-" << step.highest << "\n" << response.text();
}

// The journal's notice in place of the trap's responses.
void expectJournalNotice(const SeenScreen& screen, int error) {
  static const std::map<int, std::string> reasons{
      {errnum::diskFull, "THE DISK IS FULL"},
      {errnum::permissionDenied, "THE DIRECTORY IS WRITE-PROTECTED"},
      {errnum::pathFileAccessError, "ACCESS IS DENIED"},
      {errnum::diskNotReady, "THE DISK IS NOT READY"},
      {errnum::deviceIoError, "THE DISK REPORTS AN INPUT/OUTPUT ERROR"},
      {errnum::deviceFault, "THE DISK GIVES ERROR NUMBER 25"},
      {errnum::outOfPaper, "THE DISK GIVES ERROR NUMBER 27"},
      {errnum::inputPastEnd, "THE DISK GIVES ERROR NUMBER 62"},
  };
  EXPECT_EQ(screen.row(10), "         THE DATA SET CANNOT BE KEPT IN DATASET.JNL:")
      << screen.text();
  EXPECT_EQ(screen.row(12), "         " + reasons.at(error)) << screen.text();
  EXPECT_EQ(screen.row(14), "         IF THE PROGRAM IS INTERRUPTED, THIS DATA SET IS LOST.");
  EXPECT_EQ(screen.row(16), "         STRIKE 'RETURN' TO CONTINUE");
}

TEST_P(FaultSweep, OperatorSeesTheResponseAndNoFileIsHalfWritten) {
  const Injection& injection = GetParam();
  const SessionStep& step = injection.step;
  const int error = injection.error;
  const SessionOutcome run = runSession([&](MemoryDevices& devices) {
    devices.failNext({step.operation, error, step.name, step.after});
  });
  ASSERT_FALSE(run.unknownScreen) << run.screens.back().text();
  ASSERT_FALSE(run.inputEnded) << run.screens.back().text();
  const SeenScreen* response = responseOf(run);
  ASSERT_NE(response, nullptr) << "the fault was never raised";
  const std::string& goldenReport = recording().files.at(newReportName);
  const std::string& goldenSurvey = recording().files.at(newSurveyName);
  const std::string& goldenDocument = recording().files.at(newDocumentName);
  // The trap goes on past a write that raised 75 as if it had been made: the file lacks it.
  const bool writePassedOver =
      error == errnum::pathFileAccessError && step.operation == DeviceOperation::write;
  expectOnlyWholeFiles(run, goldenReport, goldenSurvey, goldenDocument,
                       writePassedOver ? step.name : "");

  if (step.name == "DATASET.JNL") {
    // The journal only protects the work: whatever fails in it, the data set goes on to its
    // report without a prompt or a fatal report, after one notice when it could not be kept.
    // After the survey's eleven answers the journal is extended once more, with the save's
    // line: the data set is saved by then, so its failure goes without a notice.
    constexpr int journaledAnswers = 11;
    if (step.operation == DeviceOperation::extendFile && step.after < journaledAnswers) {
      expectJournalNotice(*response, error);
    }
    for (const SeenScreen& screen : run.screens) {
      EXPECT_FALSE(screen.shows("FATAL ERROR") || screen.shows("STRIKE 'ENTER' AFTER CHECKING"))
          << screen.text();
    }
    EXPECT_EQ(run.status, exitNormal) << run.screens.back().text();
    EXPECT_EQ(run.files.at(newReportName), goldenReport);
    EXPECT_EQ(run.files.at(counterName), " 7 \r\n");
    if (step.operation == DeviceOperation::extendFile && step.after >= journaledAnswers) {
      EXPECT_EQ(run.files.count("DATASET.JNL"), 0u);  // gone with the data set reported
    }
    return;
  }

  if (step.insideTrap) {
    // The trap was busy creating "HEADER": the program ends with the report of that error.
    EXPECT_EQ(run.status, exitTrapFailure);
    const std::string report =
        std::string(errnum::standardText(error)) + " in " + std::to_string(step.lowest);
    EXPECT_TRUE(run.screens.back().hasLine(report)) << report << "\n" << run.screens.back().text();
    EXPECT_TRUE(run.screens.back().shows("PROGRAM ENDED"));
    EXPECT_EQ(run.files.count("HEADER"), 0u);
    return;
  }

  if (const std::optional<std::string> failure = trapFailureOf(step, error)) {
    EXPECT_EQ(run.status, exitTrapFailure);
    EXPECT_TRUE(run.screens.back().hasLine(*failure)) << *failure << "\n"
                                                      << run.screens.back().text();
    return;
  }

  const bool fileError = error == errnum::fileNotFound || error == errnum::inputPastEnd;
  if (fileError && !readsItsOwnFile(step)) {
    expectFatalReport(*response, error, step);
  } else if (isPromptError(error)) {
    expectPrompt(*response, error);
  } else if (error == errnum::pathNotFound || error == errnum::badFileName) {
    EXPECT_EQ(response->row(1), "         UNABLE TO CREATE DIRECTORY") << response->text();
    EXPECT_EQ(response->row(3), "         ENTER NEW PATH");
    EXPECT_TRUE(response->row(8).starts_with("         PATH FOR FRICTION DATA -"));
  } else if (error == errnum::inputPastEnd) {
    // A restart: the configuration is read again, and confirmed or set up anew.
    EXPECT_TRUE(response->shows("IS THIS INFORMATION CORRECT?") ||
                response->shows("ENTER THE AIRPORT NAME."))
        << response->text();
  } else if (error == errnum::diskFull) {
    expectFatalReport(*response, error, step);
  } else {
    // 53 and 75 are answered without a word: the file is created, or the step passed over.
    for (const char* message :
         {"PRINTER IS", "DISK NOT READY", "DISK WRITE-PROTECTED", "UNABLE TO CREATE DIRECTORY"}) {
      EXPECT_FALSE(response->shows(message)) << response->text();
    }
  }

  EXPECT_EQ(run.status, exitNormal) << run.screens.back().text();

  if (isPromptError(error) || error == errnum::pathNotFound || error == errnum::badFileName) {
    // The step was repeated and the session went on as if nothing had failed.
    EXPECT_NE(run.files.count("HEADER"), 0u);
    int reports = 0;
    for (const auto& [name, bytes] : run.files) {
      if (bytes == goldenReport) ++reports;
    }
    EXPECT_EQ(reports, 1) << "the new report is missing";
    if (step.name != "HEADER" && step.operation != DeviceOperation::createDirectory) {
      EXPECT_EQ(run.files.at("HEADER"), configuration("A:\\MUDATA"));
    }
    if (isPromptError(error)) {
      EXPECT_EQ(run.files.at("HEADER"), configuration("A:\\MUDATA"));
      EXPECT_EQ(run.files.at(counterName), " 7 \r\n");
      EXPECT_EQ(run.files.at(newReportName), goldenReport);
      EXPECT_TRUE(run.files.at(newDocumentName) == goldenDocument);
      EXPECT_EQ(run.files.count("A:\\MUDATAPROTECT.TST"), 0u);
    }
  }
  if (error == errnum::diskFull &&
      (step.name == newReportName || step.name == newSurveyName || step.name == newDocumentName)) {
    EXPECT_EQ(run.files.count(step.name), 0u);  // never half in place
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStepAndError, FaultSweep, ::testing::ValuesIn(injections()),
                         injectionName);

}  // namespace
}  // namespace musurvey

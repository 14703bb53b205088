#include "journal/unfinished_data_set.h"

#include <set>
#include <utility>
#include <vector>

#include "console/write_line_at.h"
#include "entry/identification.h"
#include "entry/reading_entry.h"
#include "entry/reentry_screens.h"
#include "errors/statements.h"
#include "platform/terminal.h"
#include "session/run_step.h"
#include "settings/data_path.h"
#include "text/number_forms.h"

namespace musurvey {
namespace {

constexpr int textColumn = 10;
constexpr int rowWidth = screenColumns - textColumn + 1;

// The trial replay ran out of answers while the dialogue waited for one: where it should end.
struct ReplayEnded {};
// A step of the trial replay failed.
struct ReplayFailed {};

// Types the journal's answers into the trial replay, and notes on the way the runs begun and the
// points that hold a reading typed: an answer typed in yellow is one at a reading's field, and
// one at point 1 of a run with no reading yet starts that run's readings anew.
class TrialKeyboard : public Terminal {
 public:
  explicit TrialKeyboard(const JournalContents& contents) : contents_(contents) {}
  // The data set whose current run a reading is typed for.
  void watch(const TestDataSet& data) { data_ = &data; }

  void beginAnswer(const ScreenModel& screen) override {
    if (next_ == contents_.answers.size()) throw ReplayEnded{};
    const std::string& answer = contents_.answers[next_++].text;
    if (screen.foreground() == color::yellow) {
      const int run = data_->currentRun;
      runs_.insert(run);
      if (data_->currentPoint == 1 && data_->pointCount == 0) {
        points_.erase(points_.lower_bound({run, 0}), points_.upper_bound({run, maxPoints}));
      }
      if (!answer.empty() && answer != "X" && answer != "XX") {
        points_.insert({run, data_->currentPoint});
      }
    }
    keys_.clear();
    for (char c : answer) keys_.push_back({Key::Kind::character, static_cast<std::uint8_t>(c)});
    keys_.push_back({Key::Kind::enter, 0});
    nextKey_ = 0;
  }
  Key readKey(const ScreenModel&) override {
    if (nextKey_ == keys_.size()) throw ReplayEnded{};
    return keys_[nextKey_++];
  }
  void setKeyboardLocks(KeyboardLocks) override {}
  void finish(const ScreenModel&) override {}

  bool allTyped() const { return next_ == contents_.answers.size(); }
  int runsBegun() const { return static_cast<int>(runs_.size()); }
  int readingsTyped() const { return static_cast<int>(points_.size()); }

 private:
  const JournalContents& contents_;
  const TestDataSet* data_ = nullptr;
  std::size_t next_ = 0;
  std::vector<Key> keys_;
  std::size_t nextKey_ = 0;
  std::set<int> runs_;
  std::set<std::pair<int, int>> points_;  // run and point
};

class FailingTrap final : public StepTrap {
 public:
  TrapOutcome handleError(int, int, const ReadFile*) override { throw ReplayFailed{}; }
};

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Row 12 of the resume screen, cut to the row: the runway, the runs begun, the readings typed and
// when the last answer was saved.
std::string summaryOf(const ReplayProgress& progress, const LocalTime& saved) {
  const std::string& runway = progress.runway;
  const std::string rest = ", " + counted(progress.runsBegun, "RUN BEGUN", "RUNS BEGUN") + ", " +
                           counted(progress.readingsTyped, "READING", "READINGS") + ", SAVED " +
                           dateText(saved.date) + " " + timeText(saved).substr(0, 5);
  std::string name = runway.empty() ? "NO RUNWAY NUMBER" : "RUNWAY " + runway;
  const std::size_t room = rest.size() < rowWidth ? rowWidth - rest.size() : 0;
  if (name.size() > room) name = name.substr(0, room > 3 ? room - 3 : 0) + "...";
  return name + rest;
}

std::string fitted(std::string text, int column) {
  const std::size_t room = static_cast<std::size_t>(screenColumns - column + 1);
  if (text.size() > room) text.resize(room);
  return text;
}

// The lines naming the settings of the journal that are not those of the configuration.
std::vector<std::string> settingsThatDiffer(const JournalSettings& typed,
                                            const JournalSettings& configured) {
  std::vector<std::string> lines;
  if (typed.airportName != configured.airportName) lines.push_back("AIRPORT: " + typed.airportName);
  if (typed.deviceNumber != configured.deviceNumber || typed.deviceName != configured.deviceName) {
    lines.push_back("DEVICE:" + numberText(typed.deviceNumber) + " - " + typed.deviceName);
  }
  if (typed.averagingInterval != configured.averagingInterval) {
    lines.push_back("AVERAGING INTERVAL:" + numberText(typed.averagingInterval) + " FEET");
  }
  if (typed.dataPath != configured.dataPath) lines.push_back("DATA PATH: " + typed.dataPath);
  return lines;
}

bool askResume(Session& session, const std::string& summary,
               const std::vector<std::string>& differences) {
  for (;;) {
    runStep(session, stmt::resumeScreen, [&] {
      ConsoleScreen& console = session.console;
      console.clearScreen();
      writeLineAt(console, 10, textColumn, "AN UNFINISHED DATA SET WAS FOUND.");
      writeLineAt(console, 12, textColumn, summary);
      if (differences.empty()) return;
      writeLineAt(console, 16, textColumn,
                  "IT WAS TYPED WITH OTHER SETTINGS; IT WILL BE EVALUATED WITH THEM:");
      int row = 17;
      for (const std::string& line : differences) {
        writeLineAt(console, row++, textColumn + 2, fitted(line, textColumn + 2));
      }
    });
    const std::string answer = runStep(session, stmt::askResume, [&] {
      session.console.moveCursor(14, textColumn);
      return session.console.askText("RESUME IT?  (Y or N) ", PromptMark::no, LineEnd::no);
    });
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

void showUnreadableNotice(Session& session, const std::string& setAsideAs) {
  runStep(session, stmt::unreadableJournalNotice, [&] {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    writeLineAt(console, 10, textColumn,
                "AN UNREADABLE UNFINISHED DATA SET WAS SET ASIDE AS " + setAsideAs + ".");
    console.moveCursor(12, textColumn);
    console.askText("STRIKE 'RETURN' TO CONTINUE", PromptMark::no, LineEnd::yes);
  });
}

std::vector<std::string> textsOf(const JournalContents& contents) {
  std::vector<std::string> texts;
  texts.reserve(contents.answers.size());
  for (const JournalAnswer& answer : contents.answers) texts.push_back(answer.text);
  return texts;
}

}  // namespace

std::optional<ReplayProgress> tryReplay(const Session& session, const JournalContents& contents) {
  TrialKeyboard keyboard(contents);
  ConsoleScreen console(keyboard);
  Session trial(console, session.devices, session.clock);
  FailingTrap trap;
  trial.trap = &trap;
  trial.settings = session.settings;
  applyJournalSettings(trial.settings, contents.settings);
  trial.data = session.data;
  keyboard.watch(trial.data);
  try {
    enterIdentification(trial);
    enterReadings(trial);
    askReentry(trial);
    // The re-entry question had its last answer: nothing may be left after it.
    if (!keyboard.allTyped()) return std::nullopt;
  } catch (const ReplayEnded&) {
  } catch (const ReplayFailed&) {
    return std::nullopt;
  } catch (const RaisedError&) {
    return std::nullopt;
  }
  return ReplayProgress{trial.data.runway, keyboard.runsBegun(), keyboard.readingsTyped()};
}

void DataSetStart::startDataSet() {
  journal_.keepNothing();
  if (configured_) {
    session_.settings = configured_->settings;
    session_.counterDay = configured_->counterDay;
    configured_.reset();
  }
  const DataSetJournal::Found found = journal_.read();
  if (!found.read) return;  // a file that is no journal to read stays untouched, with a notice
  const std::optional<std::string>& bytes = found.bytes;
  const JournalContents contents = bytes ? readJournal(*bytes) : JournalContents{};
  if (contents.kind == JournalContents::Kind::noAnswers) {
    journal_.keepNewDataSet();
    return;
  }
  std::optional<ReplayProgress> progress;
  if (contents.kind == JournalContents::Kind::answers) progress = tryReplay(session_, contents);
  if (!progress) {
    const std::optional<std::string> setAsideAs = journal_.setAside(*bytes);
    if (!setAsideAs) return;  // the journal stays, and nothing replaces it
    showUnreadableNotice(session_, *setAsideAs);
    journal_.keepNewDataSet();
    return;
  }
  const std::string summary = summaryOf(*progress, contents.answers.back().saved);
  const std::vector<std::string> differences =
      settingsThatDiffer(contents.settings, journalSettingsOf(session_.settings));
  if (!askResume(session_, summary, differences)) {
    if (journal_.setAside(*bytes)) journal_.keepNewDataSet();
    return;
  }
  if (!differences.empty()) useSettingsOf(contents.settings);
  journal_.keepAfter(contents);
  session_.console.queueAnswers(textsOf(contents));
}

void DataSetStart::abandonDataSet() {
  journal_.stopKeeping();
  session_.console.queueAnswers({});
}

void DataSetStart::useSettingsOf(const JournalSettings& settings) {
  configured_ = Configured{session_.settings, session_.counterDay};
  const bool newPath = settings.dataPath != session_.settings.dataPath;
  applyJournalSettings(session_.settings, settings);
  // Its reports go where it was meant to report: that data path is prepared as at start-up.
  if (newPath) prepareDataPath(session_);
}

}  // namespace musurvey

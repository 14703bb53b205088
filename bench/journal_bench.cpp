// The cost of the data set journal: the time from RETURN to the next screen while a data set is
// typed, with and without the journal (one append and one fdatasync on the host's disk per
// answer), and the resume of a full journal of 11 runs of 48 readings: "Y" on the resume screen
// to the screen its last answer led to.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/error_trap.h"
#include "console/console_screen.h"
#include "entry/identification.h"
#include "entry/reading_entry.h"
#include "entry/reentry_screens.h"
#include "journal/answers_kept.h"
#include "journal/data_set_journal.h"
#include "journal/unfinished_data_set.h"
#include "platform/clock.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "report/destination.h"
#include "session/session.h"
#include "support/fixed_clock.h"

namespace musurvey {
namespace {

// The answers of the largest data set, from the runway to the re-entry question's last one: an
// eleven-run layout and 48 readings a run, each run accepted.
const std::vector<std::string>& largestDataSet() {
  static const std::vector<std::string> answers = [] {
    std::vector<std::string> all{"28", "WET, AFTER RAIN", "F", "", "M", "5", "10", "15", "20", "25",
                                 "0"};
    for (int run = 0; run < maxRuns; ++run) {
      for (int point = 0; point < maxPoints; ++point) {
        all.push_back(std::to_string(25 + (run * 7 + point * 3) % 41));
      }
      all.push_back("Y");
    }
    all.push_back("N");
    return all;
  }();
  return answers;
}

struct AllTyped {};

// A keyboard that types the given answers at once, then ends the dialogue.
class InstantKeyboard : public Terminal {
 public:
  explicit InstantKeyboard(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  void beginAnswer(const ScreenModel&) override {
    if (next_ == answers_.size()) throw AllTyped{};
    keys_.clear();
    for (char c : answers_[next_++]) {
      keys_.push_back({Key::Kind::character, static_cast<std::uint8_t>(c)});
    }
    keys_.push_back({Key::Kind::enter, 0});
    key_ = 0;
  }
  Key readKey(const ScreenModel&) override { return keys_.at(key_++); }
  void setKeyboardLocks(KeyboardLocks) override {}
  void finish(const ScreenModel&) override {}

 private:
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
  std::vector<Key> keys_;
  std::size_t key_ = 0;
};

// A scratch directory on the disk that holds the system's temporary directory.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "musurvey-bench-XXXXXX");
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The program's state for one data set on the host's files, with the settings of the journal.
struct JournalBench {
  JournalBench(const ScratchDirectory& scratch, std::vector<std::string> answers)
      : keyboard(std::move(answers)),
        console(keyboard),
        devices(scratch.path(), defaultDeviceTable()),
        session(console, devices, clock) {
    session.settings = {true, "KENNEDY", "ML AVIATION MU-METER", 2, "C:\\MUDATA", 500, "1"};
    session.trap = &trap;
  }

  InstantKeyboard keyboard;
  ConsoleScreen console;
  HostDevices devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session;
  ErrorTrap trap{session};
  DataSetJournal journal{session};
  AnswersKept kept{console, journal};
};

void typeDataSet(Session& session) {
  try {
    enterIdentification(session);
    enterReadings(session);
    askReentry(session);
  } catch (const AllTyped&) {
  }
}

// The whole largest data set typed at once; the time per answer is that from RETURN to the
// next screen waiting for the next answer, since the keyboard waits for nothing.
void typeLargestDataSet(benchmark::State& state) {
  const bool journaled = state.range(0) != 0;
  ScratchDirectory scratch;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(scratch.path() / journalFileName);
    JournalBench bench(scratch, largestDataSet());
    if (journaled) bench.journal.keepNewDataSet();
    state.ResumeTiming();
    typeDataSet(bench.session);
  }
  const auto answers = static_cast<double>(largestDataSet().size());
  state.counters["per_answer"] = benchmark::Counter(
      answers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(typeLargestDataSet)
    ->ArgName("journal")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// "Y" on the resume screen of a full journal of the largest data set: the journal read and
// checked, its answers replayed away from the screen, then through the dialogue, the evaluation,
// up to the destination screen waiting for its answer.
void resumeLargestDataSet(benchmark::State& state) {
  ScratchDirectory scratch;
  {
    JournalBench typing(scratch, largestDataSet());
    typing.journal.keepNewDataSet();
    typeDataSet(typing.session);
  }
  const std::filesystem::path journal = scratch.path() / journalFileName;
  std::ifstream in(journal, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(journal, std::ios::binary) << bytes;
    JournalBench bench(scratch, {"Y"});
    DataSetStart start(bench.session, bench.journal);
    state.ResumeTiming();
    start.startDataSet();
    typeDataSet(bench.session);
    evaluateDataSet(bench.session);
    try {
      chooseDestination(bench.session);
    } catch (const AllTyped&) {
    }
    state.PauseTiming();
    if (bench.console.screen().rowText(10).find("SEND DATA TO:") == std::string::npos) {
      state.SkipWithError("the resume did not reach the destination screen");
    }
    state.ResumeTiming();
  }
  state.counters["answers"] = static_cast<double>(largestDataSet().size());
}
BENCHMARK(resumeLargestDataSet)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace musurvey

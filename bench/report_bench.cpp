#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/error_trap.h"
#include "console/console_screen.h"
#include "evaluation/evaluate_run.h"
#include "full_data_set.h"
#include "platform/clock.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "platform/scripted_terminal.h"
#include "report/disk_output.h"
#include "report/report_writer.h"
#include "session/session.h"
#include "support/fixed_clock.h"

namespace musurvey {
namespace {

// A report file held in memory, as a host file holds its bytes until it is closed.
class MemoryChannel : public OutputChannel {
 public:
  int lineWidth() const override { return 255; }
  bool fitsItems() const override { return false; }
  int column() const override { return columnAfter(1, bytes_); }
  void put(std::uint8_t c) override {
    const char byte = static_cast<char>(c);
    putText(std::string_view(&byte, 1));
  }
  void putText(std::string_view text) override { bytes_.append(text); }
  void endLine() override { bytes_.append("\r\n"); }
  void clear() { bytes_.clear(); }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A scratch directory holding the data directory MUDATA, removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "musurvey-bench-XXXXXX");
    path_ = mkdtemp(pattern.data());
    std::filesystem::create_directory(path_ / "MUDATA");
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

  // The data directory as before the first report of the day: only the counter file, holding 1.
  void resetDataDirectory() const {
    std::filesystem::remove_all(path_ / "MUDATA");
    std::filesystem::create_directory(path_ / "MUDATA");
    std::ofstream(path_ / "MUDATA" / "03079600.", std::ios::binary) << " 1 \r\n";
  }

 private:
  std::filesystem::path path_;
};

// The whole program's state for the largest data set, on the host's files in a scratch directory.
struct BenchSession {
  BenchSession()
      : terminal(answers, screens),
        console(terminal),
        devices(scratch.path(), defaultDeviceTable()),
        session(console, devices, clock) {
    session.settings.airportName = "GREATER ROCHESTER INTERNATIONAL";
    session.settings.deviceName = "ML AVIATION MU-METER";
    session.settings.deviceNumber = 2;
    session.settings.averagingInterval = 500;
    session.settings.dataPath = "C:\\MUDATA";
    session.data = bench::fullDataSet();
    session.trap = &trap;
    evaluate();
  }

  void evaluate() {
    for (int r = 1; r <= session.data.runCount; ++r) {
      evaluateRun(session.data, session.settings.averagingInterval, r);
    }
  }

  std::istringstream answers;
  std::ostringstream screens;
  ScriptedTerminal terminal;
  ConsoleScreen console;
  ScratchDirectory scratch;
  HostDevices devices;
  FixedClock clock{CalendarDate{3, 7, 1996}};
  Session session;
  ErrorTrap trap{session};
};

// The report of the largest data set to memory, over and over; the data set is evaluated before
// each report where that is part of what is measured. Returns the last report's size.
std::size_t reportToMemory(benchmark::State& state, ReportVariant variant, bool evaluateFirst) {
  BenchSession bench;
  MemoryChannel channel;
  for (auto _ : state) {
    if (evaluateFirst) bench.evaluate();
    channel.clear();
    writeReport(bench.trap, {bench.session.settings, bench.session.data, bench.clock.today()},
                channel, variant);
    benchmark::DoNotOptimize(channel.bytes().data());
  }
  return channel.bytes().size();
}

void diskReportToMemory(benchmark::State& state) {
  const auto bytes = static_cast<std::int64_t>(reportToMemory(state, ReportVariant::disk, false));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["report_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(diskReportToMemory);

void evaluationAndDiskReportToMemory(benchmark::State& state) {
  reportToMemory(state, ReportVariant::disk, true);
}
BENCHMARK(evaluationAndDiskReportToMemory);

void printerReportToMemory(benchmark::State& state) {
  reportToMemory(state, ReportVariant::printer, false);
}
BENCHMARK(printerReportToMemory);

// The whole disk output on the host: counter read and written, the free name looked up, the
// report file written beside its temporary and synced into place. Every iteration starts from
// the same data directory.
void reportFileOnHost(benchmark::State& state) {
  BenchSession bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.scratch.resetDataDirectory();
    state.ResumeTiming();
    writeReportFile(bench.session);
  }
  const auto report = bench.scratch.path() / "MUDATA" / "03079601.28";
  if (!std::filesystem::exists(report)) state.SkipWithError("the report file was not written");
}
BENCHMARK(reportFileOnHost)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace musurvey

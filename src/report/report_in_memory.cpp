#include "report/report_in_memory.h"

#include "errors/step_trap.h"
#include "platform/devices.h"
#include "report/report_writer.h"

namespace musurvey {
namespace {

// A report file held in memory: it takes every byte, so no step of the report fails.
class MemoryFile : public OutputFile {
 public:
  // Room for the report of the largest data set (5,572 bytes with names of a usual length), so
  // that its bytes are not moved again and again as they grow.
  MemoryFile() { bytes.reserve(8192); }

  int column() const override { return columnAfter(1, bytes); }
  void put(std::uint8_t character) override { bytes += static_cast<char>(character); }
  void putText(std::string_view text) override { bytes += text; }
  void endLine() override { bytes += "\r\n"; }

  std::string bytes;
};

// Should a step fail all the same, the report is abandoned with the step's error.
class AbandoningTrap final : public StepTrap {
 public:
  TrapOutcome handleError(int errorNumber, int, const ReadFile*) override {
    raiseError(errorNumber);
  }
};

}  // namespace

std::string formDiskReport(const SessionSettings& settings, const TestDataSet& data,
                           const CalendarDate& date) {
  MemoryFile file;
  AbandoningTrap trap;
  writeReport(trap, {settings, data, date}, file, ReportVariant::disk);
  return std::move(file.bytes);
}

}  // namespace musurvey

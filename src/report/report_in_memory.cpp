#include "report/report_in_memory.h"

#include <sstream>

#include "errors/step_trap.h"
#include "platform/clock.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "platform/scripted_terminal.h"
#include "report/report_writer.h"
#include "session/session.h"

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

// The report's date, told as the date of today.
class ReportDateClock final : public Clock {
 public:
  CalendarDate today() override { return date; }

  CalendarDate date;
};

// Should a step fail all the same, the report is abandoned with the step's error.
class AbandoningTrap final : public StepTrap {
 public:
  TrapOutcome handleError(int errorNumber, int, const ReadFile*) override {
    raiseError(errorNumber);
  }
};

}  // namespace

std::string formDiskReport(Session& session, const CalendarDate& date) {
  MemoryFile file;
  writeReport(session, file, ReportVariant::disk, date);
  return std::move(file.bytes);
}

struct DiskReportForms::StandingBy {
  StandingBy()
      : terminal(noAnswers, noScreens), console(terminal), session(console, devices, clock) {
    session.trap = &trap;
  }

  std::istringstream noAnswers;
  std::ostringstream noScreens;
  ScriptedTerminal terminal;
  ConsoleScreen console;
  HostDevices devices{".", defaultDeviceTable()};
  ReportDateClock clock;
  AbandoningTrap trap;
  Session session;
};

DiskReportForms::DiskReportForms() : session_(std::make_unique<StandingBy>()) {}
DiskReportForms::~DiskReportForms() = default;

std::string DiskReportForms::bytes(const SessionSettings& settings, const TestDataSet& data,
                                   const CalendarDate& date) {
  session_->clock.date = date;
  session_->session.settings = settings;
  session_->session.data = data;
  return formDiskReport(session_->session, date);
}

}  // namespace musurvey

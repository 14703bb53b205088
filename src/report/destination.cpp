#include "report/destination.h"

#include <cctype>
#include <utility>
#include <vector>

#include "console/write_line_at.h"
#include "errors/statements.h"
#include "evaluation/evaluation_summary.h"
#include "report/disk_output.h"
#include "report/evaluation_rows.h"
#include "report/printer_channel.h"
#include "report/report_writer.h"
#include "report/unopened_channel.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {
namespace {

// The evaluation's rows stand above the question each time it is drawn, so that the operator
// sees the flags before the report goes out.
std::string askDestination(ConsoleScreen& console, const std::vector<EvaluationRow>& evaluation) {
  for (;;) {
    console.clearScreen();
    for (const EvaluationRow& row : evaluation) writeLineAt(console, row.row, 10, row.text);
    console.moveCursor(10, 25);
    console.writeText("      SEND DATA TO:", LineEnd::yes);
    console.moveCursor(12, 35);
    console.writeText("D - DISK", LineEnd::yes);
    console.moveCursor(14, 35);
    console.writeText("P - PRINTER", LineEnd::yes);
    console.moveCursor(16, 35);
    console.writeText("B - BOTH", LineEnd::yes);
    std::string answer = console.askText("", PromptMark::yes, LineEnd::yes);
    if (answer == "D" || answer == "P" || answer == "B") return answer;
  }
}

// "lpt" and the port's last character; an empty port text names no printer.
std::string printerDevice(const SessionSettings& settings) {
  const std::string& port = settings.printerPort;
  // "LPT1" gives "lpt1:", an empty port "lpt:".
  return "lpt" + (port.empty() ? std::string() : port.substr(port.size() - 1)) + ":";
}

}  // namespace

SavedFiles chooseDestination(Session& session, SaveRecord* record) {
  const std::string answer = askDestination(
      session.console,
      evaluationRows(session.data,
                     summarizeEvaluation(session.data, session.settings.averagingInterval)));
  // One date for every output of the data set: the printout and the files of its save.
  const CalendarDate date = reportDate(session, record);
  if (answer == "P" || answer == "B") printReport(session, date);
  SavedFiles saved;
  if (answer == "D" || answer == "B") {
    saved = writeReportFile(session, date, record);
    // In the order the save put them in place.
    const std::pair<SavedOutput::Kind, const std::string&> files[] = {
        {SavedOutput::Kind::report, saved.report},
        {SavedOutput::Kind::surveyFile, saved.surveyFile},
        {SavedOutput::Kind::surveyDocument, saved.document},
    };
    for (const auto& [kind, name] : files) {
      if (!name.empty())
        session.savedOutputs.push_back({kind, session.devices.hostPathOf(name), ""});
    }
  }
  session.console.clearScreen();
  session.console.moveCursor(3, 1);
  return saved;
}

void printReport(Session& session, const CalendarDate& date) {
  PrinterPort* port = runStep(session, stmt::openPrinter, [&] {
    return &session.devices.openPrinter(printerDevice(session.settings));
  });
  const std::string reached = port != nullptr ? port->destination() : std::string();
  if (port == nullptr) {
    UnopenedChannel unopened;
    writeReport(*session.trap, {session.settings, session.data, date}, unopened,
                ReportVariant::printer);
  } else {
    PrinterChannel channel(*port);  // the line width of 102 comes with the channel
    writeReport(*session.trap, {session.settings, session.data, date}, channel,
                ReportVariant::printer);
  }
  runStep(session, stmt::closePrinter, [&] { session.devices.closePrinter(); });
  // A port whose open the trap passed over printed nothing.
  if (port != nullptr) {
    std::string device = printerDevice(session.settings);
    for (char& c : device) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    session.savedOutputs.push_back({SavedOutput::Kind::printedReport, device, reached});
  }
}

}  // namespace musurvey

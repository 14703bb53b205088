#include "report/report_writer.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "errors/statements.h"
#include "report/report_fields.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {
namespace {

struct VariantTexts {
  std::string_view speedLead;
  std::string_view threshold;
  std::string_view singleRunHeading;
};

constexpr VariantTexts printerTexts{"                        FRICTION EVALUATION FOR ",
                                    "     Threshold (ft)   ", "            Single Test Run"};
constexpr VariantTexts diskTexts{"                           FRICTION EVALUATION FOR ",
                                 "     Threshold (ft)",
                                 "                                Single Test Run"};

constexpr std::string_view legend[4] = {
    "          !! - Below minimum value - Immediate corrective action required.",
    "          ** - Below minimum value - Corrective action required.",
    "          *  - Marginal - Close monitoring required.",
    "          0  - Reading not obtained.",
};

// The report's steps on one channel: each item is fitted on its own, as the channel fits texts.
class ReportSteps {
 public:
  ReportSteps(Session& session, OutputChannel& channel) : session_(session), channel_(channel) {}

  template <class Write>
  void step(int statement, Write&& write) {
    runWriteStep(session_, statement, &channel_, std::forward<Write>(write));
  }

  // Steps of a single channel call, which need nothing taken back before they are repeated: a
  // put or a line end that fails keeps none of what it was given, and a fitted text is one put
  // on a file (only the screen and the printer, which cannot take anything back, fit texts).
  void pattern(int statement, std::string_view text) {
    runStep(session_, statement, [&] { channel_.putText(text); });
  }
  void text(int statement, std::string_view text) {
    runStep(session_, statement, [&] { writeText(channel_, text); });
  }
  void emptyLine(int statement) {
    runStep(session_, statement, [&] { channel_.endLine(); });
  }

  void line(int statement, std::initializer_list<std::string_view> items) {
    step(statement, [&] {
      for (std::string_view item : items) writeText(channel_, item);
      channel_.endLine();
    });
  }

  // A header text that starts in the given column (column 1 when it is 1 or less).
  void centredLine(int statement, int column, std::initializer_list<std::string_view> items) {
    step(statement, [&] {
      tabTo(channel_, column);
      for (std::string_view item : items) writeText(channel_, item);
      channel_.endLine();
    });
  }

  OutputChannel& channel() { return channel_; }

 private:
  Session& session_;
  OutputChannel& channel_;
};

void writeHeader(ReportSteps& steps, Session& session, const stmt::ReportStatements& n,
                 const VariantTexts& texts) {
  const SessionSettings& settings = session.settings;
  const TestDataSet& data = session.data;
  steps.step(n.date, [&] {
    writeText(steps.channel(), "     ");
    writeText(steps.channel(), dateText(session.clock.today()), LineEnd::yes);
  });
  steps.emptyLine(n.afterDate);
  steps.centredLine(n.airport, centringColumn(92, static_cast<int>(settings.airportName.size())),
                    {settings.airportName});
  steps.emptyLine(n.afterAirport);
  steps.line(n.runway, {"                                        RUNWAY ", data.runway});
  steps.emptyLine(n.afterRunway);
  steps.emptyLine(n.beforeDevice);
  steps.centredLine(n.device, centringColumn(81, static_cast<int>(settings.deviceName.size())),
                    {settings.deviceName, " MU READINGS"});
  steps.emptyLine(n.afterDevice);
  steps.line(n.speed, {texts.speedLead, data.speedWord, " MPH DATA"});
  steps.emptyLine(n.afterSpeed);
  steps.line(n.note, {"     ", data.operatorNote});
  steps.emptyLine(n.afterNote);
  steps.line(n.distanceFrom, {"     Distance from"});
  steps.text(n.threshold, texts.threshold);
  steps.emptyLine(n.thresholdEnd);
}

void writeRunHeading(ReportSteps& steps, const TestDataSet& data, int runCount,
                     const stmt::ReportStatements& n, const VariantTexts& texts) {
  if (data.testType == "S") {
    steps.line(n.singleRunHeading, {texts.singleRunHeading});
  } else {
    steps.text(n.labelLead, "                      ");
    for (int r = 1; r <= runCount; ++r) {
      steps.pattern(n.label, labelPattern(data.runLabel[r]));
    }
  }
  for (int statement : n.headingEnds) steps.emptyLine(statement);
}

// The farthest interval first; after each row a lone carriage return.
void writeTable(ReportSteps& steps, const TestDataSet& data, int runCount,
                const stmt::ReportStatements& n) {
  const int rows = std::clamp(data.maxPointCount, 0, maxPoints);
  for (int p = rows; p >= 1; --p) {
    steps.step(n.rowTab, [&] { tabTo(steps.channel(), 6); });
    steps.pattern(n.rowDistances, distancePattern(data.intervalStart[p], data.intervalEnd[p]));
    for (int r = 1; r <= runCount; ++r) {
      steps.pattern(n.rowReading, readingPattern(data.reading[r][p], data.flag[r][p]));
    }
    steps.emptyLine(n.rowEnd);
    steps.text(n.rowReturn, "\r");
  }
}

}  // namespace

void writeReport(Session& session, OutputChannel& channel, ReportVariant variant) {
  const bool printer = variant == ReportVariant::printer;
  const stmt::ReportStatements& n = printer ? stmt::printerReport : stmt::diskReport;
  const VariantTexts& texts = printer ? printerTexts : diskTexts;
  const TestDataSet& data = session.data;
  const int runCount = std::clamp(data.runCount, 0, maxRuns);
  ReportSteps steps(session, channel);

  if (printer) steps.emptyLine(n.leadingLine);
  writeHeader(steps, session, n, texts);
  writeRunHeading(steps, data, runCount, n, texts);
  writeTable(steps, data, runCount, n);
  for (int i = 0; i < 4; ++i) steps.line(n.legend[i], {legend[i]});
  if (printer) steps.line(n.formFeed, {"\f"});
}

}  // namespace musurvey

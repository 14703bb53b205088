#include "report/report_writer.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "errors/statements.h"
#include "report/report_fields.h"
#include "text/output_channel.h"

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

// Writes the texts, each fitted on the line as the channel fits texts, and ends the line.
void writeLine(OutputChannel& channel, std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) writeText(channel, text);
  channel.endLine();
}

// The report of a data set on one channel, step by step.
class ReportWriter {
 public:
  ReportWriter(StepTrap& trap, const ReportSource& source, OutputChannel& channel,
               ReportVariant variant)
      : trap_(trap),
        settings_(source.settings),
        date_(source.date),
        channel_(channel),
        printer_(variant == ReportVariant::printer),
        n_(printer_ ? stmt::printerReport : stmt::diskReport),
        texts_(printer_ ? printerTexts : diskTexts),
        data_(source.data),
        runCount_(std::clamp(data_.runCount, 0, maxRuns)) {}

  void write() {
    if (printer_) emptyLine(n_.leadingLine);
    header();
    runHeading();
    table();
    for (int i = 0; i < 4; ++i) line(n_.legend[i], {legend[i]});
    if (printer_) line(n_.formFeed, {"\f"});
  }

 private:
  // Every step of the report: what `write` puts on the channel, under the error trap with its
  // statement number. A repeated attempt first takes back what the failed one left in the
  // channel, so that a file holds the step's text once (see rewritingAttempts).
  template <class Write>
  void step(int statement, Write&& write) {
    runStep(trap_, statement, rewritingAttempts(&channel_, write));
  }
  void line(int statement, std::initializer_list<std::string_view> texts) {
    step(statement, [&] { writeLine(channel_, texts); });
  }
  void emptyLine(int statement) {
    step(statement, [&] { channel_.endLine(); });
  }
  // A step that writes one filled-in pattern, without the fitting rule: `form` writes it into a
  // buffer and returns its end.
  template <class Form>
  void patternStep(int statement, Form&& form) {
    step(statement, [&] {
      char pattern[patternRoom];
      const char* const end = form(pattern);
      writeUnfitted(channel_, std::string_view(pattern, static_cast<std::size_t>(end - pattern)));
    });
  }
  // A header line whose text starts in the given column (column 1 when it is 1 or less).
  void centredLine(int statement, int column, std::initializer_list<std::string_view> texts) {
    step(statement, [&] {
      tabTo(channel_, column);
      writeLine(channel_, texts);
    });
  }

  void header() {
    const SessionSettings& settings = settings_;
    line(n_.date, {"     ", dateText(date_)});
    emptyLine(n_.afterDate);
    centredLine(n_.airport, centringColumn(92, static_cast<int>(settings.airportName.size())),
                {settings.airportName});
    emptyLine(n_.afterAirport);
    line(n_.runway, {"                                        RUNWAY ", data_.runway});
    emptyLine(n_.afterRunway);
    emptyLine(n_.beforeDevice);
    centredLine(n_.device, centringColumn(81, static_cast<int>(settings.deviceName.size())),
                {settings.deviceName, " MU READINGS"});
    emptyLine(n_.afterDevice);
    line(n_.speed, {texts_.speedLead, speedWord(data_.speed), " MPH DATA"});
    emptyLine(n_.afterSpeed);
    line(n_.note, {"     ", data_.operatorNote});
    emptyLine(n_.afterNote);
    line(n_.distanceFrom, {"     Distance from"});
    step(n_.threshold, [&] { writeText(channel_, texts_.threshold); });
    emptyLine(n_.thresholdEnd);
  }

  // "Single Test Run", or a label over each run's column; the filled-in patterns are written
  // without the fitting rule.
  void runHeading() {
    if (data_.testType == TestType::single) {
      line(n_.singleRunHeading, {texts_.singleRunHeading});
    } else {
      step(n_.labelLead, [&] { writeText(channel_, "                      "); });
      for (int r = 1; r <= runCount_; ++r) {
        patternStep(n_.label, [&](char* out) { return writeLabelPattern(out, data_.runLabel[r]); });
      }
    }
    for (int statement : n_.headingEnds) emptyLine(statement);
  }

  // The farthest interval first; after each row a lone carriage return.
  void table() {
    const int rows = std::clamp(data_.maxPointCount, 0, maxPoints);
    for (int p = rows; p >= 1; --p) {
      step(n_.rowTab, [&] { tabTo(channel_, 6); });
      patternStep(n_.rowDistances, [&](char* out) {
        return writeDistancePattern(out, data_.intervalStart[p], data_.intervalEnd[p]);
      });
      for (int r = 1; r <= runCount_; ++r) {
        // The reading and its flag are taken into the step as values, so that the step's code
        // reads neither the run nor the point back from memory.
        const float reading = data_.reading[r][p];
        const Flag flag = data_.flag[r][p];
        patternStep(n_.rowReading,
                    [reading, flag](char* out) { return writeReadingPattern(out, reading, flag); });
      }
      emptyLine(n_.rowEnd);
      step(n_.rowReturn, [&] { writeText(channel_, "\r"); });
    }
  }

  StepTrap& trap_;
  const SessionSettings& settings_;
  const CalendarDate date_;
  OutputChannel& channel_;
  const bool printer_;
  const stmt::ReportStatements& n_;
  const VariantTexts& texts_;
  const TestDataSet& data_;
  const int runCount_;
};

}  // namespace

void writeReport(StepTrap& trap, const ReportSource& source, OutputChannel& channel,
                 ReportVariant variant) {
  ReportWriter(trap, source, channel, variant).write();
}

}  // namespace musurvey

/*
 * Writes an evaluated data set as the text of a survey file. The fields that are the same on every
 * row are put together once and copied in front of each row's own eight. One small writer places
 * the commas for both, so the order of the calls is the order of the columns and must match
 * surveyColumns.
 */
#include "survey/survey_file.h"

#include <algorithm>

#include "evaluation/evaluate_run.h"
#include "survey/survey_columns.h"
#include "survey/survey_forms.h"
#include "text/cp437.h"
#include "text/csv_records.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

class RowWriter {
 public:
  explicit RowWriter(std::string& out) : out_(out) {}
  void text(std::string_view field) {
    separate();
    csv::appendField(out_, cp437::toFileUtf8(field));
  }
  void number(float value) {
    separate();
    out_ += fileNumberText(value);
  }
  // Fields already written as a row's text.
  void fields(std::string_view written) {
    // Goes in as it stands: quoting it again would make one field of its many.
    separate();
    out_ += written;
  }
  void end() {
    out_ += "\r\n";
    first_ = true;
  }

 private:
  // The comma goes before a field, so an empty field still holds its place. A flag is needed
  // because the output already contains earlier rows.
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  std::string& out_;
  bool first_ = true;
};

}  // namespace

std::string surveyFileText(const SessionSettings& settings, const TestDataSet& data,
                           const CalendarDate& date) {
  std::string out;
  RowWriter row(out);
  for (const ColumnEntry& column : surveyColumns) row.text(column.name);
  row.end();

  // What every row repeats: the settings and the identification of the data set.
  std::string setFields;
  // Never ended, so the text carries no line end and can start a row.
  RowWriter set(setFields);
  set.text(settings.airportName);
  set.text(settings.deviceName);
  set.number(settings.deviceNumber);
  set.text(speedWord(data.speed));
  set.number(settings.averagingInterval);
  set.number(data.maintenancePlanningLevel);
  set.number(data.minimumLevel);
  set.text(isoDateText(date));
  set.text(data.runway);
  set.text(data.operatorNote);
  set.text(testTypeLetter(data.testType));

  // Keeps both counts within the data set's limits; a count of 0 or less leaves the header row
  // alone.
  const int runs = std::clamp(data.runCount, 0, maxRuns);
  const int points = std::clamp(data.maxPointCount, 0, maxPoints);
  // 48 is only an allowance for a row's own fields; a longer row makes the string grow.
  out.reserve(out.size() + static_cast<std::size_t>(runs * points) * (setFields.size() + 48));
  for (int r = 1; r <= runs; ++r) {
    for (int p = 1; p <= points; ++p) {
      row.fields(setFields);
      row.number(static_cast<float>(r));
      row.text(trimmed(data.runLabel[r], " "));  // "C/L", "10'L"; empty for the single run
      row.number(static_cast<float>(p));
      row.number(data.intervalStart[p]);
      row.number(data.intervalEnd[p]);
      row.number(data.reading[r][p]);
      if (hasOwnAverage(settings.averagingInterval, p)) {
        row.number(data.average[r][p]);
      } else {
        row.text("");  // the lead-in reading averaged in: no average of the survey's
      }
      row.text(flagText(data.flag[r][p]));
      row.end();
    }
  }
  return out;
}

}  // namespace musurvey

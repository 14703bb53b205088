// The history's reader of survey files on any bytes: it gives the rows or a SurveyRowsError,
// nothing else; its records are those of the csv reader that copies every field; and what it
// gives summarizes to finite figures, with a fingerprint that only the bytes decide.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "history/csv_fields.h"
#include "history/survey_rows_reader.h"
#include "history/survey_summary.h"
#include "text/csv_records.h"

using namespace musurvey;

namespace {

// Both readers of comma-separated values give the same records, or fail on the same line.
void sameRecords(const std::string& text) {
  csv::RecordReader copying(text);
  CsvFieldReader viewing(text);
  std::vector<std::string_view> fields;
  for (;;) {
    std::optional<csv::Record> record;
    int copyingLine = -1, viewingLine = -1;
    bool more = false;
    try {
      record = copying.next();
    } catch (const csv::FormatError& error) {
      copyingLine = error.line();
    }
    try {
      more = viewing.next(fields, std::numeric_limits<std::size_t>::max());
    } catch (const csv::FormatError& error) {
      viewingLine = error.line();
    }
    fuzz::check(copyingLine == viewingLine, "both readers fail on the same line, or neither");
    if (copyingLine >= 0) return;
    fuzz::check(record.has_value() == more, "both readers end together");
    if (!more) return;
    fuzz::check(record->line == viewing.line(), "a record starts on the same line");
    fuzz::check(record->fields.size() == fields.size(), "the same number of fields");
    for (std::size_t i = 0; i < fields.size(); ++i) {
      fuzz::check(record->fields[i] == fields[i], "the same fields");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  sameRecords(bytes);
  SurveyRecord record;
  try {
    record = readSurveyRows(bytes);
  } catch (const SurveyRowsError& error) {
    fuzz::check(error.line() >= 0, "a problem's line is 0 or a line of the file");
    return 0;
  }
  fuzz::check(!record.rows.empty(), "a survey has rows");
  for (const SurveyRow& row : record.rows) {
    fuzz::check(row.run >= 1 && row.run <= maxRuns, "runs 1 to 11");
    fuzz::check(row.point >= 1 && row.point <= maxPoints, "points 1 to 48");
  }
  fuzz::check(readSurveyRows(bytes).fingerprint == record.fingerprint, "one fingerprint");
  fuzz::check(sameSurveyRows(record, readSurveyRows(bytes)), "a file has the rows of itself");
  const SurveySummary summary = summarize(record.identity, record.rows);
  fuzz::check(summary.runs >= 1 && summary.runs <= maxRuns, "1 to 11 runs");
  fuzz::check(summary.map.size() <= static_cast<std::size_t>(maxPoints), "a cell per point");
  for (const std::optional<double>& average : summary.thirdAverage) {
    fuzz::check(!average || !std::isnan(*average), "a third's average is a number");
  }
  return 0;
}

#include "report/survey_file_reader.h"

#include "report/survey_builder.h"
#include "report/survey_file_fields.h"
#include "text/csv_records.h"

namespace musurvey {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Far more columns than any survey file has (19, and what a spreadsheet adds).
constexpr std::size_t largestHeader = 1000;

}  // namespace

std::string describeProblem(std::string_view fileName, const SurveyFileError& error) {
  std::string text(fileName);
  if (error.line() > 0) text += ":" + std::to_string(error.line());
  return text + ": " + error.what();
}

Survey readSurveyFile(std::string_view bytes) {
  if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
  // Record by record, each row checked as it comes: a file of millions of rows or fields stops at
  // the first one that cannot belong to a survey, and is never held as records.
  csv::RecordReader reader(bytes);
  const auto next = [&](csv::Record& record, std::size_t largest) {
    try {
      return reader.next(record, largest);
    } catch (const csv::FormatError& error) {
      throw SurveyFileError(error.line(), error.what());
    }
  };
  csv::Record first;
  if (!next(first, largestHeader)) throw SurveyFileError(0, "the file is empty");
  if (first.fieldCount > largestHeader) {
    throw SurveyFileError(first.line, "more than " + std::to_string(largestHeader) + " columns");
  }
  const SurveyHeader header(first);
  // One record read into again and again: its fields keep their room from row to row.
  csv::Record record;
  if (!next(record, header.count())) {
    throw SurveyFileError(header.line(), "no rows follow the header row");
  }
  SurveyBuilder builder(header, SurveyRow(record, header));
  do {
    builder.add(SurveyRow(record, header));
  } while (next(record, header.count()));
  return builder.finish();
}

}  // namespace musurvey

#include "report/survey_file_reader.h"

#include <vector>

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
  // the first one that cannot belong to a survey, and is never held as records. The fields are
  // views into the bytes, read into the same vector row after row.
  csv::FieldReader reader(bytes);
  std::vector<std::string_view> fields;
  const auto next = [&](std::size_t largest) {
    try {
      return reader.next(fields, largest);
    } catch (const csv::FormatError& error) {
      throw SurveyFileError(error.line(), error.what());
    }
  };
  if (!next(largestHeader)) throw SurveyFileError(0, "the file is empty");
  if (reader.fieldCount() > largestHeader) {
    throw SurveyFileError(reader.line(), "more than " + std::to_string(largestHeader) + " columns");
  }
  const SurveyHeader header(fields, reader.line());
  if (!next(header.count())) {
    throw SurveyFileError(header.line(), "no rows follow the header row");
  }
  const auto row = [&] { return SurveyRow(fields, reader.fieldCount(), reader.line(), header); };
  SurveyBuilder builder(header, row());
  do {
    builder.add(row());
  } while (next(header.count()));
  return builder.finish();
}

}  // namespace musurvey

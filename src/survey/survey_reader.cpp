#include "survey/survey_reader.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "survey/survey_builder.h"
#include "survey/survey_fields.h"
#include "text/csv_records.h"

namespace musurvey {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Far more columns than any survey file has (19, and what a spreadsheet adds).
constexpr std::size_t largestHeader = 1000;

// The columns that are a row's own, where the data set's fields stand the same on every row.
constexpr SurveyColumn rowColumns[] = {
    SurveyColumn::run,   SurveyColumn::location, SurveyColumn::point,   SurveyColumn::from_ft,
    SurveyColumn::to_ft, SurveyColumn::reading,  SurveyColumn::average, SurveyColumn::flag,
};

// The rows after the header row, one at a time, their fields views into the file's bytes. Every
// row repeats the data set's fields, which the files the program writes put first: a row that
// starts with the first row's bytes of those leading fields has them, so only the rest of it is
// read, and the builder does not compare them again.
class SurveyRows {
 public:
  SurveyRows(csv::FieldReader& reader, const SurveyHeader& header)
      : reader_(reader), header_(header), fields_(header.count()) {}

  // The next row; false at the end of the file.
  bool next() {
    const bool repeated = !values_.empty() && reader_.skipStart(start_);
    // A row read whole wrote its own leading fields where the first row's stand.
    if (repeated && !repeated_) std::copy(values_.begin(), values_.end(), fields_.begin());
    repeated_ = repeated;
    const std::size_t passedOver = repeated ? values_.size() : 0;
    if (!reader_.next(std::span(fields_).subspan(passedOver))) return false;
    count_ = passedOver + reader_.fieldCount();
    return true;
  }

  FieldRow row() const {
    return FieldRow(fields_, repeated_ ? values_.size() : 0, count_, reader_.line(), header_);
  }

  // Takes the fields of the row just read before its own columns as those that later rows
  // repeat (up to one that holds a line end, which would span lines).
  void repeatLeadingFields() {
    std::size_t leading = header_.count();
    for (SurveyColumn column : rowColumns) leading = std::min(leading, header_.at(column));
    for (std::size_t i = 0; i < leading; ++i) {
      if (fields_[i].find_first_of("\r\n") != std::string_view::npos) break;
      values_.emplace_back(fields_[i]);
      csv::appendField(start_, fields_[i]);
      start_ += ',';
    }
  }

 private:
  csv::FieldReader& reader_;
  const SurveyHeader& header_;
  // The fields of the row read last in the header's order: where it began with the first row's
  // leading fields, views of those.
  std::vector<std::string_view> fields_;
  std::size_t count_ = 0;            // all of its fields, also those not kept
  bool repeated_ = false;            // whether it began with the leading fields
  std::vector<std::string> values_;  // the first row's leading fields
  std::string start_;                // they as the program writes them, each with a comma
};

// The survey of the records of a survey file. Throws SurveyFileError and csv::FormatError.
SurveyFile readRecords(csv::FieldReader& reader, SurveyUse use) {
  // Record by record, each row checked as it comes: a file of millions of rows or fields stops at
  // the first one that cannot belong to a survey, and is never held as records.
  std::vector<std::string_view> names(largestHeader);
  if (!reader.next(names)) throw SurveyFileError(0, "the file is empty");
  if (reader.fieldCount() > largestHeader) {
    throw SurveyFileError(reader.line(), "more than " + std::to_string(largestHeader) + " columns");
  }
  const std::span<const std::string_view> kept(names.data(), reader.fieldCount());
  const SurveyHeader header(kept, reader.line(), use);
  SurveyRows rows(reader, header);
  if (!rows.next()) throw SurveyFileError(header.line(), "no rows follow the header row");
  SurveyBuilder builder(header, rows.row(), use);
  builder.add(rows.row());
  rows.repeatLeadingFields();
  while (rows.next()) builder.add(rows.row());
  return builder.finish();
}

}  // namespace

SurveyFile readSurveyFile(std::string_view bytes, SurveyUse use) {
  if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
  csv::FieldReader reader(bytes);
  // A record that is not comma-separated values is the survey file's problem, on its line.
  try {
    return readRecords(reader, use);
  } catch (const csv::FormatError& error) {
    throw SurveyFileError(error.line(), error.what());
  }
}

}  // namespace musurvey

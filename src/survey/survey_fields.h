#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "survey/survey_columns.h"
#include "text/number_forms.h"

// The fields of a survey file's rows: the header row that names the columns, one row read
// through it, and the checks that turn a field into a number, a whole number or a text. Every
// problem is a SurveyFileError that names the line, the column and the value as written.
namespace musurvey {

// The header row: every column named once, those the use needs present, and the place of each
// column of the survey file, found once for all rows.
class SurveyHeader {
 public:
  // The names of the header row, which starts on `line`.
  SurveyHeader(std::span<const std::string_view> names, int line, SurveyUse use);

  int line() const { return line_; }
  std::size_t count() const { return count_; }
  bool has(SurveyColumn column) const { return placeOf(column) != absent; }
  // The place of a column the header has; beyond every field for one it has not.
  std::size_t at(SurveyColumn column) const { return placeOf(column); }

 private:
  static constexpr std::size_t absent = static_cast<std::size_t>(-1);
  std::size_t placeOf(SurveyColumn column) const {
    return place_[static_cast<std::size_t>(column)];
  }

  int line_;
  std::size_t count_;
  std::array<std::size_t, surveyColumnCount> place_;
};

// One row of the file, its fields named by the header's columns. Holds its fields and the header
// by reference.
class FieldRow {
 public:
  // The row that starts on `line` and held `fieldCount` fields, those kept in `fields` in the
  // header's order; its first `repeated` fields are known to be the first row's. Throws when the
  // row has another number of fields than the header.
  FieldRow(std::span<const std::string_view> fields, std::size_t repeated, std::size_t fieldCount,
           int line, const SurveyHeader& header)
      : fields_(fields), repeated_(repeated), line_(line), header_(header) {
    if (fieldCount != header.count()) wrongFieldCount(fieldCount);
  }

  int line() const { return line_; }
  std::string_view field(SurveyColumn column) const { return fields_[header_.at(column)]; }
  // Whether the row's field of the column is known to be the first row's.
  bool repeatsFirstRow(SurveyColumn column) const { return header_.at(column) < repeated_; }

  // `reading "5O" is not a number`
  [[noreturn]] void fail(SurveyColumn column, std::string_view problem) const;

  // A decimal number with an optional sign and exponent, blanks around it allowed, that a
  // single-precision value of the program can hold: what the survey's readings and distances
  // are. Its value as the text writes it.
  double number(SurveyColumn column) const {
    const std::optional<int> whole = digitsValue(field(column), exactDigits);
    return whole ? *whole : anyNumber(column);
  }
  // A whole number from `low` to `high`; `what` names the problem otherwise.
  int whole(SurveyColumn column, int low, int high, std::string_view what) const {
    const std::optional<int> whole = digitsValue(field(column), exactDigits);
    if (!whole) return anyWhole(column, low, high, what);
    if (*whole < low || *whole > high) fail(column, what);
    return *whole;
  }
  // A text of the data set: UTF-8 that code page 437 can show, on one line like every text of
  // the report, without a control character. The field as the file gives it.
  std::string_view text(SurveyColumn column) const;

 private:
  // Whole numbers of up to seven digits are exact in a float.
  static constexpr std::size_t exactDigits = 7;

  [[noreturn]] void wrongFieldCount(std::size_t fieldCount) const;
  // number() and whole() of what is not a short whole number
  double anyNumber(SurveyColumn column) const;
  int anyWhole(SurveyColumn column, int low, int high, std::string_view what) const;

  std::span<const std::string_view> fields_;
  std::size_t repeated_;
  int line_;
  const SurveyHeader& header_;
};

}  // namespace musurvey

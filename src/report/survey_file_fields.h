#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "text/csv_records.h"

// The fields of a survey file's rows: the header row that names the columns, one row read
// through it, and the checks that turn a field into a number, a whole number, a date or a text.
// Every problem is a SurveyFileError that names the line, the column and the value as written.
namespace musurvey {

// A value in quotes for a message to a terminal: what is not a printable UTF-8 character (a
// control byte, a byte that is not UTF-8) shows as "?", so nothing from a file acts on it.
std::string quotedValue(std::string_view text);

// YYYY-MM-DD, a day that the calendar has; nothing for anything else.
std::optional<CalendarDate> parseIsoDate(std::string_view text);

// The header row: each column's place, every column named once, the required ones present.
class SurveyHeader {
 public:
  explicit SurveyHeader(const csv::Record& record);

  int line() const { return line_; }
  std::size_t count() const { return count_; }
  bool has(std::string_view column) const { return index_.find(column) != index_.end(); }
  std::size_t at(std::string_view column) const { return index_.find(column)->second; }

 private:
  int line_;
  std::size_t count_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

// One row of the file, its fields named by the header's columns. Holds both by reference.
class SurveyRow {
 public:
  // Throws when the row has another number of fields than the header.
  SurveyRow(const csv::Record& record, const SurveyHeader& header);

  int line() const { return record_.line; }
  std::string_view field(std::string_view column) const {
    return record_.fields[header_.at(column)];
  }

  // `reading "5O" is not a number`
  [[noreturn]] void fail(std::string_view column, const std::string& problem) const;

  // A decimal number with an optional sign and exponent, blanks around it allowed.
  float number(std::string_view column) const;
  // A whole number from `low` to `high`; `what` names the problem otherwise.
  int whole(std::string_view column, int low, int high, const std::string& what) const;
  // A text of the data set in code page 437, on one line like every text of the report.
  std::string text(std::string_view column) const;

 private:
  const csv::Record& record_;
  const SurveyHeader& header_;
};

}  // namespace musurvey

#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The records of comma-separated values as views into the text, for readers that go through
// thousands of files: text/csv_records.h copies every field into a string of its own, which is
// most of the time such a reader spends. Same rules and same problems as text/csv_records.h
// (RFC 4180; CR LF, LF or CR alone end a line, inside quotes too; empty lines hold no record).
namespace musurvey {

class CsvFieldReader {
 public:
  explicit CsvFieldReader(std::string_view text) : text_(text) {}

  // The next record's fields into `fields` (at most `largest` of them; fieldCount() counts all),
  // false at the end of the text. The views stay valid until the next call. Throws
  // csv::FormatError.
  bool next(std::vector<std::string_view>& fields, std::size_t largest);

  int line() const { return recordLine_; }  // where the last record read starts (from 1)
  std::size_t fieldCount() const { return fieldCount_; }

 private:
  bool atLineEnd() const { return text_[position_] == '\r' || text_[position_] == '\n'; }
  void skipLineEnd();
  std::string_view plainField();
  std::string_view quotedField();

  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
  int recordLine_ = 0;
  std::size_t fieldCount_ = 0;
  // Fields that held a doubled quote, unquoted; kept until the next record.
  std::deque<std::string> unquoted_;
};

}  // namespace musurvey

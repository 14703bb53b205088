#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Comma-separated values as RFC 4180 has them: fields separated by commas, a field in double
// quotes when it holds a comma, a quote or a line end, a quote inside it doubled.
//
// Read here rather than with libcsv: a survey file's problems name their line, which libcsv does
// not count (a quoted field may span lines); libcsv trims blanks around unquoted fields unless
// told otherwise, and a runway or note keeps its blanks; and a malformed quote must be refused
// with its line, where libcsv's lenient mode reads on and its strict mode gives only a code. Its
// writer quotes every field; the survey file quotes only those that need it.
namespace musurvey::csv {

// Text that is not comma-separated values: an unclosed quote, text after a closing quote, a quote
// inside an unquoted field.
class FormatError : public std::runtime_error {
 public:
  FormatError(int line, const std::string& problem) : std::runtime_error(problem), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads the records of a text one at a time, each field a view into the text: a reader of
// thousands of survey files spends most of its time here, and a copy of every field would double
// it. A line ends with CR LF, LF or CR alone, inside quotes too (where it stays part of the field
// as written); the last line needs no line end; empty lines hold no record.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  // The next record's fields into `room`, as many as it holds (fieldCount() counts them all, so
  // that a line of millions of commas takes no memory), false at the end of the text. The views
  // stay valid until the next call. Throws FormatError.
  bool next(std::span<std::string_view> room);

  // Passes over `start` when the next record begins with it and goes on past it on the same
  // line, for records that repeat their first fields: `start` is those fields as appendField
  // writes them, each with its comma, none holding a line end. next() then gives the record's
  // other fields, as a reading of the whole record would have given them after those. False,
  // with nothing passed over, otherwise.
  bool skipStart(std::string_view start);

  int line() const { return recordLine_; }  // where the last record read starts (from 1)
  std::size_t fieldCount() const { return fieldCount_; }

 private:
  const char* afterLineEnd(const char* at);
  // Past the empty lines that start at `at`, which hold no record.
  const char* pastEmptyLines(const char* at);
  // The quoted field that starts at `at`, and in `after` where it ends.
  std::string_view quotedField(const char* at, const char*& after);

  const char* at_;  // where the next record starts
  const char* end_;
  int line_ = 1;
  int recordLine_ = 0;
  std::size_t fieldCount_ = 0;
  // Fields that held a doubled quote, unquoted: the only ones not in the text as they are read.
  // Kept at least until the next record.
  std::deque<std::string> unquoted_;
  int unquotedLine_ = 0;  // where the record they belong to starts
};

// Appends one field, in quotes when it needs them.
void appendField(std::string& out, std::string_view field);

}  // namespace musurvey::csv

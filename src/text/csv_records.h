#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated values as RFC 4180 has them: fields separated by commas, a field in double
// quotes when it holds a comma, a quote or a line end, a quote inside it doubled.
//
// Read here rather than with libcsv: a survey file's problems name their line, which libcsv does
// not count (a quoted field may span lines); libcsv trims blanks around unquoted fields unless
// told otherwise, and a runway or note keeps its blanks; and a malformed quote must be refused
// with its line, where libcsv's lenient mode reads on and its strict mode gives only a code. Its
// writer quotes every field; the survey file quotes only those that need it.
namespace musurvey::csv {

// One record and the line of the text on which it starts (from 1).
struct Record {
  int line = 0;
  std::vector<std::string> fields;
  std::size_t fieldCount = 0;  // the fields the record held, also those not kept
};

// Text that is not comma-separated values: an unclosed quote, text after a closing quote, a quote
// inside an unquoted field.
class FormatError : public std::runtime_error {
 public:
  FormatError(int line, const std::string& problem) : std::runtime_error(problem), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads the records of a text one at a time, so that a reader can stop at the first record it
// cannot use without holding the rest of the text as records.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}
  // The next record, nothing at the end of the text. Of a record it keeps at most `largest`
  // fields, and counts the others: a line of millions of commas takes no memory. Throws
  // FormatError.
  std::optional<Record> next(std::size_t largest = std::numeric_limits<std::size_t>::max());
  // The same into `record`, whose fields are written over: their strings keep their room, so a
  // reader of many records allocates for the first one only. False at the end of the text, the
  // record then unchanged.
  bool next(Record& record, std::size_t largest);

 private:
  bool atLineEnd() const;
  void skipLineEnd();
  void plainField(std::string& field);
  void quotedField(std::string& field);

  std::string_view text_;
  std::string notKept_;  // a field read past the `largest` kept
  std::size_t position_ = 0;
  int line_ = 1;
};

// The records of a text, as RecordReader reads them. A line ends with CR LF, LF or CR alone, inside
// quotes too (where it stays part of the field as written); the last line needs no line end; empty
// lines hold no record. Throws FormatError.
std::vector<Record> readRecords(std::string_view text);

// Appends one field, in quotes when it needs them.
void appendField(std::string& out, std::string_view field);

}  // namespace musurvey::csv

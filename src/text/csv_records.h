#pragma once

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

// The records of a text. A line ends with CR LF, LF or CR alone, inside quotes too (where it
// stays part of the field as written); the last line needs no line end; empty lines hold no
// record. Throws FormatError.
std::vector<Record> readRecords(std::string_view text);

// Appends one field, in quotes when it needs them.
void appendField(std::string& out, std::string_view field);

}  // namespace musurvey::csv

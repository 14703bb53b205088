#include "text/csv_records.h"

namespace musurvey::csv {
namespace {

// Reads the text field by field, counting lines as it goes.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  std::vector<Record> records() {
    std::vector<Record> records;
    while (position_ < text_.size()) {
      if (atLineEnd()) {
        skipLineEnd();  // an empty line
        continue;
      }
      records.push_back(record());
    }
    return records;
  }

 private:
  bool atLineEnd() const { return text_[position_] == '\r' || text_[position_] == '\n'; }

  void skipLineEnd() {
    if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') {
      ++position_;
    }
    ++position_;
    ++line_;
  }

  Record record() {
    Record record{line_, {}};
    for (;;) {
      record.fields.push_back(text_[position_] == '"' ? quotedField() : plainField());
      if (position_ >= text_.size()) return record;
      if (atLineEnd()) {
        skipLineEnd();
        return record;
      }
      ++position_;  // the comma
      if (position_ >= text_.size()) {
        record.fields.emplace_back();  // a comma at the very end leaves an empty last field
        return record;
      }
    }
  }

  std::string plainField() {
    const std::size_t start = position_;
    while (position_ < text_.size() && text_[position_] != ',' && !atLineEnd()) {
      if (text_[position_] == '"') {
        throw FormatError(line_, "a quote inside a field that does not start with one");
      }
      ++position_;
    }
    return std::string(text_.substr(start, position_ - start));
  }

  std::string quotedField() {
    const int opened = line_;
    ++position_;
    std::string field;
    for (;;) {
      if (position_ >= text_.size()) throw FormatError(opened, "a quoted field is not closed");
      const char c = text_[position_];
      if (c == '"') {
        if (position_ + 1 < text_.size() && text_[position_ + 1] == '"') {
          field += '"';
          position_ += 2;
          continue;
        }
        ++position_;
        if (position_ < text_.size() && text_[position_] != ',' && !atLineEnd()) {
          throw FormatError(line_, "text after the closing quote of a field");
        }
        return field;
      }
      if (c == '\r' || c == '\n') {
        const std::size_t start = position_;
        skipLineEnd();
        field.append(text_.substr(start, position_ - start));
        continue;
      }
      field += c;
      ++position_;
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<Record> readRecords(std::string_view text) {
  return RecordReader(text).records();
}

void appendField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace musurvey::csv

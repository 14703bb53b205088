#include "text/csv_records.h"

#include <algorithm>

namespace musurvey::csv {

std::optional<Record> RecordReader::next(std::size_t largest) {
  Record record;
  if (!next(record, largest)) return std::nullopt;
  return record;
}

bool RecordReader::next(Record& record, std::size_t largest) {
  while (position_ < text_.size() && atLineEnd()) skipLineEnd();  // empty lines
  if (position_ >= text_.size()) return false;
  record.line = line_;
  record.fieldCount = 0;
  // The string the next field is read into: the record's own, or one for a field not kept.
  const auto nextField = [&]() -> std::string& {
    const std::size_t index = record.fieldCount++;
    if (index >= largest) return notKept_;
    if (index == record.fields.size()) record.fields.emplace_back();
    return record.fields[index];
  };
  for (;;) {
    std::string& field = nextField();
    if (text_[position_] == '"') {
      quotedField(field);
    } else {
      plainField(field);
    }
    if (position_ >= text_.size()) break;
    if (atLineEnd()) {
      skipLineEnd();
      break;
    }
    ++position_;  // the comma
    if (position_ >= text_.size()) {
      nextField().clear();  // a comma at the very end leaves an empty last field
      break;
    }
  }
  record.fields.resize(std::min(record.fieldCount, largest));
  return true;
}

bool RecordReader::atLineEnd() const {
  return text_[position_] == '\r' || text_[position_] == '\n';
}

void RecordReader::skipLineEnd() {
  if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') {
    ++position_;
  }
  ++position_;
  ++line_;
}

void RecordReader::plainField(std::string& field) {
  const std::size_t start = position_;
  while (position_ < text_.size() && text_[position_] != ',' && !atLineEnd()) {
    if (text_[position_] == '"') {
      throw FormatError(line_, "a quote inside a field that does not start with one");
    }
    ++position_;
  }
  field.assign(text_.substr(start, position_ - start));
}

void RecordReader::quotedField(std::string& field) {
  const int opened = line_;
  ++position_;
  field.clear();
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
      return;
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

std::vector<Record> readRecords(std::string_view text) {
  RecordReader reader(text);
  std::vector<Record> records;
  while (std::optional<Record> record = reader.next()) records.push_back(std::move(*record));
  return records;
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

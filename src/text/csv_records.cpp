#include "text/csv_records.h"

namespace musurvey::csv {

std::optional<Record> RecordReader::next(std::size_t largest) {
  while (position_ < text_.size() && atLineEnd()) skipLineEnd();  // empty lines
  if (position_ >= text_.size()) return std::nullopt;
  Record record{line_, {}, 0};
  const auto keep = [&](std::string field) {
    if (++record.fieldCount <= largest) record.fields.push_back(std::move(field));
  };
  for (;;) {
    keep(text_[position_] == '"' ? quotedField() : plainField());
    if (position_ >= text_.size()) return record;
    if (atLineEnd()) {
      skipLineEnd();
      return record;
    }
    ++position_;  // the comma
    if (position_ >= text_.size()) {
      keep({});  // a comma at the very end leaves an empty last field
      return record;
    }
  }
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

std::string RecordReader::plainField() {
  const std::size_t start = position_;
  while (position_ < text_.size() && text_[position_] != ',' && !atLineEnd()) {
    if (text_[position_] == '"') {
      throw FormatError(line_, "a quote inside a field that does not start with one");
    }
    ++position_;
  }
  return std::string(text_.substr(start, position_ - start));
}

std::string RecordReader::quotedField() {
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

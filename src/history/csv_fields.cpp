#include "history/csv_fields.h"

#include <array>

#include "text/csv_records.h"

namespace musurvey {

bool CsvFieldReader::next(std::vector<std::string_view>& fields, std::size_t largest) {
  fields.clear();
  unquoted_.clear();
  fieldCount_ = 0;
  while (position_ < text_.size() && atLineEnd()) skipLineEnd();  // empty lines
  if (position_ >= text_.size()) return false;
  recordLine_ = line_;
  const auto keep = [&](std::string_view field) {
    if (++fieldCount_ <= largest) fields.push_back(field);
  };
  for (;;) {
    keep(text_[position_] == '"' ? quotedField() : plainField());
    if (position_ >= text_.size()) return true;
    if (atLineEnd()) {
      skipLineEnd();
      return true;
    }
    ++position_;  // the comma
    if (position_ >= text_.size()) {
      keep({});  // a comma at the very end leaves an empty last field
      return true;
    }
  }
}

void CsvFieldReader::skipLineEnd() {
  if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') {
    ++position_;
  }
  ++position_;
  ++line_;
}

namespace {

// The bytes that end or break an unquoted field, found with one look-up per byte: most of the
// time of reading thousands of survey files goes into this loop.
constexpr std::array<bool, 256> fieldEnds = [] {
  std::array<bool, 256> ends{};
  for (unsigned char c : {',', '\r', '\n', '"'}) ends[c] = true;
  return ends;
}();

}  // namespace

std::string_view CsvFieldReader::plainField() {
  const char* const start = text_.data() + position_;
  const char* const end = text_.data() + text_.size();
  const char* c = start;
  while (c != end && !fieldEnds[static_cast<unsigned char>(*c)]) ++c;
  position_ = static_cast<std::size_t>(c - text_.data());
  if (c != end && *c == '"') {
    throw csv::FormatError(line_, "a quote inside a field that does not start with one");
  }
  return std::string_view(start, static_cast<std::size_t>(c - start));
}

std::string_view CsvFieldReader::quotedField() {
  const int opened = line_;
  const std::size_t start = ++position_;
  bool doubled = false;
  for (;;) {
    if (position_ >= text_.size()) throw csv::FormatError(opened, "a quoted field is not closed");
    const char c = text_[position_];
    if (c == '"') {
      if (position_ + 1 < text_.size() && text_[position_ + 1] == '"') {
        doubled = true;
        position_ += 2;
        continue;
      }
      break;
    }
    if (c == '\r' || c == '\n') {
      skipLineEnd();
    } else {
      ++position_;
    }
  }
  const std::string_view inside = text_.substr(start, position_ - start);
  ++position_;  // the closing quote
  if (position_ < text_.size() && text_[position_] != ',' && !atLineEnd()) {
    throw csv::FormatError(line_, "text after the closing quote of a field");
  }
  if (!doubled) return inside;
  std::string& field = unquoted_.emplace_back();
  for (std::size_t i = 0; i < inside.size(); ++i) {
    field += inside[i];
    if (inside[i] == '"') ++i;  // the second quote of a pair
  }
  return field;
}

}  // namespace musurvey

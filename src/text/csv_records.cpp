#include "text/csv_records.h"

#include <array>

namespace musurvey::csv {
namespace {

// The bytes that end or break an unquoted field, found with one look-up per byte: most of the
// time of reading thousands of survey files goes into this loop.
constexpr std::array<bool, 256> fieldEnds = [] {
  std::array<bool, 256> ends{};
  for (unsigned char c : {',', '\r', '\n', '"'}) ends[c] = true;
  return ends;
}();

// Out of the loops that read the fields, which then keep no room for a message on their stack.
[[noreturn]] void fail(int line, const char* problem) {
  throw FormatError(line, problem);
}

}  // namespace

const char* FieldReader::afterLineEnd(const char* at) {
  ++line_;
  return *at == '\r' && at + 1 != end_ && at[1] == '\n' ? at + 2 : at + 1;
}

const char* FieldReader::pastEmptyLines(const char* at) {
  while (at != end_ && (*at == '\r' || *at == '\n')) at = afterLineEnd(at);
  return at;
}

std::string_view FieldReader::quotedField(const char* at, const char*& after) {
  const int opened = line_;
  const char* const start = ++at;
  bool doubled = false;
  for (;;) {
    if (at == end_) fail(opened, "a quoted field is not closed");
    if (*at == '"') {
      if (at + 1 == end_ || at[1] != '"') break;
      doubled = true;
      at += 2;
    } else if (*at == '\r' || *at == '\n') {
      at = afterLineEnd(at);
    } else {
      ++at;
    }
  }
  const std::string_view inside(start, static_cast<std::size_t>(at - start));
  ++at;  // the closing quote
  if (at != end_ && *at != ',' && *at != '\r' && *at != '\n') {
    fail(line_, "text after the closing quote of a field");
  }
  after = at;
  if (!doubled) return inside;
  // The fields unquoted for an earlier record go when this record unquotes its first: the common
  // record, which has none, then costs nothing for them.
  if (unquotedLine_ != recordLine_) {
    unquoted_.clear();
    unquotedLine_ = recordLine_;
  }
  std::string& field = unquoted_.emplace_back();
  for (std::size_t i = 0; i < inside.size(); ++i) {
    field += inside[i];
    if (inside[i] == '"') ++i;  // the second quote of a pair
  }
  return field;
}

bool FieldReader::next(std::span<std::string_view> room) {
  fieldCount_ = 0;
  // A local position, place in the room and count, which stay in registers while the fields are
  // stored.
  const char* at = pastEmptyLines(at_);
  at_ = at;
  if (at == end_) return false;
  recordLine_ = line_;
  std::string_view* kept = room.data();  // where the next field goes
  std::string_view* const full = room.data() + room.size();
  std::size_t count = 0;
  for (;;) {
    // A field runs to the first byte that ends or breaks it; a quote there is the start of a
    // quoted field, or a fault.
    const char* const start = at;
    while (at != end_ && !fieldEnds[static_cast<unsigned char>(*at)]) ++at;
    std::string_view field(start, static_cast<std::size_t>(at - start));
    if (at != end_ && *at == '"') {
      if (at != start) fail(line_, "a quote inside a field that does not start with one");
      const char* after = nullptr;
      field = quotedField(at, after);
      at = after;
    }
    if (kept != full) *kept++ = field;
    ++count;
    // After the field: the end of the text, a comma, or a line end that ends the record. A comma
    // at the very end gives an empty last field.
    if (at == end_) break;
    if (*at != ',') {
      at = afterLineEnd(at);
      break;
    }
    ++at;
  }
  at_ = at;
  fieldCount_ = count;
  return true;
}

bool FieldReader::skipStart(std::string_view start) {
  at_ = pastEmptyLines(at_);
  const std::size_t left = static_cast<std::size_t>(end_ - at_);
  if (left <= start.size() || std::string_view(at_, start.size()) != start) return false;
  const char after = at_[start.size()];
  if (after == '\r' || after == '\n') return false;  // an empty last field, read as one
  at_ += start.size();
  return true;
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

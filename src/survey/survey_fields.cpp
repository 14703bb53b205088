/*
 * Finds the survey's columns in the header row and checks single fields of the rows below it. The
 * header is resolved once into places, through which each row then looks up its fields. Short
 * plain whole numbers are settled in the class itself; the slower number parsing here takes what
 * is left, such as signs, fractions and exponents. A failed check ends in a SurveyFileError, so a
 * value that is returned has passed.
 */
#include "survey/survey_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string>

#include "survey/survey_file_error.h"
#include "survey/survey_forms.h"
#include "text/control_bytes.h"
#include "text/counted.h"
#include "text/cp437.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

enum class NumberProblem { none, notANumber, outOfRange };

// Sets `value` to the full double even though the range is judged in single precision. Callers use
// it only when the result is none.
NumberProblem parseNumber(std::string_view text, double& value) {
  text = trimmed(text, " \t");
  // from_chars takes a minus sign but no plus, so the plus is removed first. Without the second
  // test "+-5" would then read as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return NumberProblem::notANumber;
  }
  if (text.empty()) return NumberProblem::notANumber;
  const char* const end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) return NumberProblem::outOfRange;
  // from_chars stops at the first character it cannot use, so "5O" gives 5 with the O left over;
  // the end test catches that. It also reads "inf" and "nan", which isfinite turns away.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return NumberProblem::notANumber;
  }
  // The survey holds single-precision values: one too large for them, or too small to be
  // anything but 0 there, is out of their range.
  const float single = static_cast<float>(value);
  // 1e39 and 1e-60 are both good doubles, but the first becomes infinite as a float and the second
  // 0. A written 0 passes.
  if (std::isinf(single) || (single == 0 && value != 0)) return NumberProblem::outOfRange;
  return NumberProblem::none;
}

}  // namespace

SurveyHeader::SurveyHeader(std::span<const std::string_view> names, int line, SurveyUse use)
    : line_(line), count_(names.size()) {
  std::set<std::string_view> seen;
  for (std::string_view name : names) {
    // Covers columns the survey does not know as well; those are otherwise ignored and only count
    // towards the fields a row must have.
    if (!seen.insert(name).second) {
      throw SurveyFileError(line_, "column " + quotedValue(name) + " appears twice");
    }
  }
  for (std::size_t c = 0; c < surveyColumnCount; ++c) {
    const auto found = std::find(names.begin(), names.end(), surveyColumns[c].name);
    place_[c] = found == names.end() ? absent : static_cast<std::size_t>(found - names.begin());
    const auto column = static_cast<SurveyColumn>(c);
    // A column that is not required may stay absent. Its place then lies beyond every field, so
    // has() must be asked before such a field is read.
    if (required(column, use) && !has(column)) {
      throw SurveyFileError(line_, "column " + quotedValue(columnName(column)) + " is missing");
    }
  }
}

void FieldRow::wrongFieldCount(std::size_t fieldCount) const {
  throw SurveyFileError(line_, counted(static_cast<long long>(fieldCount), "field", "fields") +
                                   " where the header row has " + std::to_string(header_.count()));
}

void FieldRow::fail(SurveyColumn column, std::string_view problem) const {
  throw SurveyFileError(line(), std::string(columnName(column)) + " " + quotedValue(field(column)) +
                                    " " + std::string(problem));
}

double FieldRow::anyNumber(SurveyColumn column) const {
  double value = 0;
  switch (parseNumber(field(column), value)) {
    case NumberProblem::none:
      return value;
    case NumberProblem::notANumber:
      fail(column, "is not a number");
    case NumberProblem::outOfRange:
      fail(column, "is out of range");
  }
  return value;
}

int FieldRow::anyWhole(SurveyColumn column, int low, int high, std::string_view what) const {
  const double value = anyNumber(column);
  // Judged by value, not by spelling: "2.0" and "1e1" pass as 2 and 10, "2.5" does not. The range
  // test comes before the cast, which could overflow an int otherwise.
  if (value != std::floor(value) || value < low || value > high) fail(column, what);
  return static_cast<int>(value);
}

std::string_view FieldRow::text(SurveyColumn column) const {
  const std::string_view utf8 = field(column);
  // Line ends are control characters too; testing them first gives them their own message.
  if (utf8.find_first_of("\r\n") != std::string_view::npos) fail(column, "holds a line end");
  // A control character (below 32, 127, or one of the C1 range) would act on the terminal and
  // the printer the text reaches; no typed answer holds one.
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> code = cp437::nextUtf8(utf8, i);
    if (code && (*code < 0x20 || *code == 0x7F || (*code >= 0x80 && *code < 0xA0))) {
      fail(column, "holds a control character");
    }
  }
  std::string problem;
  // The conversion serves only as a check: the caller gets the field's own UTF-8 bytes, a view
  // that owns nothing.
  const std::optional<std::string> bytes = cp437::fromFileUtf8(utf8, problem);
  if (!bytes) fail(column, problem);
  // The glyphs that code page 437 shows for its control bytes (a smiling face is byte 1) are
  // those bytes.
  if (holdsControlByte(*bytes)) fail(column, "holds the sign of a control character");
  return utf8;
}

}  // namespace musurvey

/*
 * Finds the columns of a survey file and reads its fields as checked numbers, dates and text.
 * SurveyHeader locates the known columns by name, so they may stand in any order and unknown ones
 * are passed over. The row's readers fetch a field by column and hand a refused value to fail(),
 * which throws with the line, column name and quoted value.
 */
#include "report/survey_file_fields.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <set>

#include "report/survey_file_reader.h"
#include "text/control_bytes.h"
#include "text/counted.h"
#include "text/cp437.h"
#include "text/printable_text.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

// Must keep the order of the SurveyColumn enumerators, because columnName() and the header index
// it by enumerator value.
constexpr std::array<std::string_view, surveyColumnCount> columnNames = {
    "airport",   "device_number", "speed",    "interval_ft", "date",    "runway", "note",
    "test_type", "run",           "location", "point",       "from_ft", "to_ft",  "reading",
};

// What a survey cannot do without; airport, date and note are taken when the file has them.
constexpr SurveyColumn requiredColumns[] = {
    SurveyColumn::device_number, SurveyColumn::speed,     SurveyColumn::interval_ft,
    SurveyColumn::runway,        SurveyColumn::test_type, SurveyColumn::run,
    SurveyColumn::location,      SurveyColumn::point,     SurveyColumn::from_ft,
    SurveyColumn::to_ft,         SurveyColumn::reading,
};

enum class NumberProblem { none, notANumber, outOfRange };

NumberProblem parseNumber(std::string_view text, float& value) {
  text = trimmed(text, " \t");
  // from_chars takes no leading plus, so it is removed here. The minus test keeps "+-5" from being
  // read as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return NumberProblem::notANumber;
  }
  if (text.empty()) return NumberProblem::notANumber;
  const char* const end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) return NumberProblem::outOfRange;
  // The end check refuses trailing text such as "12ft"; isfinite refuses "inf" and "nan", which
  // from_chars accepts. Exponent form passes: "1e2" is 100.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return NumberProblem::notANumber;
  }
  return NumberProblem::none;
}

}  // namespace

std::string_view columnName(SurveyColumn column) {
  return columnNames[static_cast<std::size_t>(column)];
}

std::string quotedValue(std::string_view text) {
  return "\"" + printableText(text) + "\"";
}

std::optional<CalendarDate> parseIsoDate(std::string_view text) {
  // The fixed length and dash places keep the digit reads below inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    const char* const end = text.data() + from + count;
    const auto result = std::from_chars(text.data() + from, end, value);
    // from_chars accepts a minus, so without the sign test a month of "-5" would parse. The end
    // check refuses a part that is not digits throughout, such as "1x".
    if (result.ec != std::errc() || result.ptr != end || text[from] == '-' || text[from] == '+') {
      return std::nullopt;
    }
    return value;
  };
  const auto year = digits(0, 4);
  const auto month = digits(5, 2);
  const auto day = digits(8, 2);
  if (!year || !month || !day || *year < 1) return std::nullopt;
  const std::chrono::year_month_day calendarDay{std::chrono::year{*year},
                                                std::chrono::month{static_cast<unsigned>(*month)},
                                                std::chrono::day{static_cast<unsigned>(*day)}};
  // Refuses days the calendar lacks: 2025-02-29 fails, 2024-02-29 passes.
  if (!calendarDay.ok()) return std::nullopt;
  return CalendarDate{*month, *day, *year};
}

SurveyHeader::SurveyHeader(std::span<const std::string_view> names, int line)
    : line_(line), count_(names.size()) {
  std::set<std::string_view> seen;
  for (std::string_view name : names) {
    // Applies to unknown columns too, since each name of the header row enters the set.
    if (!seen.insert(name).second) {
      throw SurveyFileError(line_, "column " + quotedValue(name) + " appears twice");
    }
  }
  for (std::size_t c = 0; c < surveyColumnCount; ++c) {
    const auto found = std::find(names.begin(), names.end(), columnNames[c]);
    place_[c] = found == names.end() ? absent : static_cast<std::size_t>(found - names.begin());
  }
  for (SurveyColumn column : requiredColumns) {
    if (!has(column)) {
      throw SurveyFileError(line_, "column " + quotedValue(columnName(column)) + " is missing");
    }
  }
}

void SurveyRow::wrongFieldCount(std::size_t fieldCount) const {
  throw SurveyFileError(line_, counted(static_cast<long long>(fieldCount), "field", "fields") +
                                   " where the header row has " + std::to_string(header_.count()));
}

void SurveyRow::fail(SurveyColumn column, std::string_view problem) const {
  throw SurveyFileError(line(), std::string(columnName(column)) + " " + quotedValue(field(column)) +
                                    " " + std::string(problem));
}

float SurveyRow::anyNumber(SurveyColumn column) const {
  float value = 0;
  switch (parseNumber(field(column), value)) {
    case NumberProblem::none:
      return value;
    case NumberProblem::notANumber:
      // fail() throws, so control does not run on into the next case.
      fail(column, "is not a number");
    case NumberProblem::outOfRange:
      fail(column, "is out of range");
  }
  return value;
}

int SurveyRow::anyWhole(SurveyColumn column, int low, int high, std::string_view what) const {
  const float value = anyNumber(column);
  // "3" and "3.0" pass, "3.5" does not. The range is tested before the cast, because converting a
  // float that int cannot hold is undefined.
  if (value != std::floor(value) || value < static_cast<float>(low) ||
      value > static_cast<float>(high)) {
    fail(column, what);
  }
  return static_cast<int>(value);
}

std::string SurveyRow::text(SurveyColumn column) const {
  const std::string_view utf8 = field(column);
  if (utf8.find_first_of("\r\n") != std::string_view::npos) fail(column, "holds a line end");
  // A control character (below 32, 127, or one of the C1 range) would act on the terminal and
  // the printer the text reaches; no typed answer holds one.
  for (std::size_t i = 0; i < utf8.size();) {
    // The loop has no increment of its own: nextUtf8 moves i on. Codes are tested rather than
    // bytes because ordinary letters contain bytes of the C1 range: É is C3 89 in UTF-8, but its
    // code is C9.
    const std::optional<char32_t> code = cp437::nextUtf8(utf8, i);
    if (code && (*code < 0x20 || *code == 0x7F || (*code >= 0x80 && *code < 0xA0))) {
      fail(column, "holds a control character");
    }
  }
  std::string problem;
  std::optional<std::string> bytes = cp437::fromFileUtf8(utf8, problem);
  // Text that cannot be converted is refused with the reason the conversion left in problem.
  if (!bytes) fail(column, problem);
  // The glyphs that code page 437 shows for its control bytes (a smiling face is byte 1) are
  // those bytes.
  if (holdsControlByte(*bytes)) fail(column, "holds the sign of a control character");
  return *bytes;
}

}  // namespace musurvey

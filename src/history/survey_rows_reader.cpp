/*
 * Parses one survey file and reports the first problem met as a SurveyRowsError. Rows maps the
 * header's names to field positions, takes the identification from the first data row, then checks
 * every data row, that one included, against what earlier rows have fixed. Each record read
 * overwrites the shared row_, so whatever must outlast a row is copied. Fingerprint takes in the
 * values along the way as a quick key, while sameSurveyRows compares two finished records value by
 * value.
 */
#include "history/survey_rows_reader.h"

#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "history/history_text.h"
#include "text/cp437.h"
#include "text/csv_records.h"
#include "text/number_forms.h"
#include "text/printable_text.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

// The enumerators index columnNames, index_ and first_, so a new column needs the same place here
// and in columnNames, and columnCount has to stay last. The enum is unscoped to let them serve as
// indices without a cast.
enum Column : std::size_t {
  airport,
  device,
  deviceNumber,
  speed,
  intervalFt,
  planningLevel,
  minimumLevel,
  date,
  runway,
  note,
  testType,
  run,
  location,
  point,
  fromFt,
  toFt,
  reading,
  average,
  flag,
  columnCount
};

// A column that is not required reads as an empty field when the file lacks it.
struct ColumnName {
  std::string_view name;
  bool required;
};

// In the order of Column.
constexpr std::array<ColumnName, columnCount> columnNames = {{
    {"airport", true},       {"device", false},     {"device_number", true},
    {"speed", true},         {"interval_ft", true}, {"maintenance_planning_level", true},
    {"minimum_level", true}, {"date", true},        {"runway", true},
    {"note", false},         {"test_type", true},   {"run", true},
    {"location", false},     {"point", true},       {"from_ft", true},
    {"to_ft", true},         {"reading", true},     {"average", true},
    {"flag", true},
}};

// The columns every row repeats: the first row's values hold for the whole file.
constexpr Column identityColumns[] = {
    airport,      device, deviceNumber, speed, intervalFt, planningLevel,
    minimumLevel, date,   runway,       note,  testType,
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Far more columns than any survey file has (19, and what a spreadsheet adds).
constexpr std::size_t largestHeader = 1000;

// A value in quotes for a message to a terminal.
std::string quoted(std::string_view text) {
  return "\"" + printableText(text) + "\"";
}

// A plain hash over the values of the rows: FNV-1a, a byte at a time for texts and a word at a
// time for numbers.
class Fingerprint {
 public:
  void add(std::string_view bytes) {
    // The unsigned char matters: where char is signed, a byte above 0x7F would be widened to a
    // negative number and change the high bits as well.
    for (unsigned char byte : bytes) mix(byte);
    mix(0xFF);  // ends the text, so that "ab","c" and "a","bc" differ
  }
  void add(double value) {
    mix(std::bit_cast<std::uint64_t>(value + 0.0));  // -0 as 0, as == has it
  }
  std::uint64_t value() const { return hash_; }

 private:
  // The xor comes before the multiplication, as FNV-1a has it. The unsigned product wraps modulo
  // 2^64.
  void mix(std::uint64_t part) {
    hash_ ^= part;
    hash_ *= 0x100000001b3ULL;
  }
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Good for one read(), which uses up the fields and moves the record out. The order inside is
// fixed: header() fills index_ before field() can be used, and identity() fills first_ before
// row() compares with it.
class Rows {
 public:
  explicit Rows(std::string_view bytes) : fields_(bytes), row_(largestHeader) {}

  SurveyRecord read() {
    if (!next()) throw SurveyRowsError(0, "the file is empty");
    // Has to come before header(), which goes through row_ up to fieldCount() and so relies on the
    // header fitting the slots set aside.
    if (fields_.fieldCount() > largestHeader) {
      fail("more than " + std::to_string(largestHeader) + " columns");
    }
    header();
    if (!next()) throw SurveyRowsError(fields_.line(), "no rows follow the header row");
    firstLine_ = fields_.line();
    // identity() reads fields by their header position before the loop gets to check this row, so
    // its width is checked here as well.
    wholeRow();
    identity();
    // The first data row is still in row_, so the body runs before next() is called; otherwise
    // that row's reading would be lost.
    do {
      wholeRow();
      row();
    } while (next());
    record_.fingerprint = fingerprint_.value();
    // record_ is a member, so without std::move the return would copy all the rows.
    return std::move(record_);
  }

 private:
  bool next() { return fields_.next(row_); }

  [[noreturn]] void fail(const std::string& problem) const {
    throw SurveyRowsError(fields_.line(), problem);
  }

  void header() {
    columns_ = fields_.fieldCount();
    // columns_, one past the last position, marks a column not found.
    index_.fill(columns_);
    for (std::size_t i = 0; i < columns_; ++i) {
      for (std::size_t c = 0; c < columnCount; ++c) {
        // Names must match exactly, including case. A name that matches nothing is skipped, so an
        // unknown column may even appear twice.
        if (row_[i] != columnNames[c].name) continue;
        if (index_[c] != columns_) fail("column " + quoted(row_[i]) + " appears twice");
        index_[c] = i;
      }
    }
    for (std::size_t c = 0; c < columnCount; ++c) {
      if (columnNames[c].required && index_[c] == columns_) {
        fail("column " + quoted(columnNames[c].name) + " is missing");
      }
    }
    row_.resize(columns_);  // the rows keep as many fields as the header has
  }

  // Field positions come from the header, so a row with fewer or more fields could put values
  // under the wrong names.
  void wholeRow() const {
    if (fields_.fieldCount() != columns_) {
      fail(std::to_string(fields_.fieldCount()) + " fields where the header row has " +
           std::to_string(columns_));
    }
  }

  bool has(Column column) const { return index_[column] != columns_; }
  std::string_view field(Column column) const {
    return has(column) ? row_[index_[column]] : std::string_view();
  }

  // `reading "5O" is not a number`
  [[noreturn]] void fail(Column column, const std::string& problem) const {
    fail(std::string(columnNames[column].name) + " " + quoted(field(column)) + " " + problem);
  }

  double number(Column column) const {
    std::string_view text = field(column);
    if (const std::optional<int> whole = digitsValue(text, 9)) return *whole;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (!text.empty() && (blank(text.front()) || blank(text.back()))) text = trimmed(text, " \t");
    // from_chars takes no leading plus, so one is removed. In "+-3" it stays and makes the text
    // fail, as otherwise it would be read as -3.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "5O" stops before the end, "1e999" is out of range, and "inf" or "nan" parse but are not
    // finite; all of them are refused here.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
      fail(column, "is not a number");
    }
    return value;
  }

  int whole(Column column, int low, int high, const char* what) const {
    const double value = number(column);
    // "3.0" passes as 3 and "3.5" does not. The range is tested before the cast because converting
    // a double that does not fit an int is undefined.
    if (value != std::floor(value) || value < low || value > high) fail(column, what);
    return static_cast<int>(value);
  }

  std::string text(Column column) const {
    const std::string_view bytes = field(column);
    std::size_t i = 0;
    // nextUtf8 moves i past each character it decodes. A quoted CSV field may contain a line end,
    // so that is looked for separately.
    while (i < bytes.size()) {
      const std::optional<char32_t> code = cp437::nextUtf8(bytes, i);
      if (!code) fail(column, "is not UTF-8 text");
      if (*code == '\r' || *code == '\n') fail(column, "holds a line end");
    }
    return std::string(bytes);
  }

  void identity() {
    // Owned copies of the fields as written, for row() to compare with after row_ has been
    // overwritten.
    for (Column column : identityColumns) first_[column] = std::string(field(column));
    SurveyIdentity& identity = record_.identity;
    identity.airport = text(airport);
    identity.device = text(device);
    identity.deviceNumber = whole(deviceNumber, 1, 8, "is not a device number 1 to 8");
    const std::optional<TestSpeed> testSpeed = speedOfWord(field(speed));
    if (!testSpeed) fail(speed, "is not FORTY or SIXTY");
    identity.speed = *testSpeed;
    const double interval = number(intervalFt);
    if (interval != 250 && interval != 500) fail(intervalFt, "is not 250 or 500");
    identity.intervalFt = static_cast<int>(interval);
    identity.maintenancePlanningLevel = number(planningLevel);
    identity.minimumLevel = number(minimumLevel);
    const std::optional<CalendarDate> day = isoDateFrom(field(date));
    if (!day) fail(date, "is not a date written YYYY-MM-DD");
    identity.date = *day;
    identity.runway = text(runway);
    identity.note = text(note);
    const std::optional<TestType> type = testTypeOfLetter(field(testType));
    if (!type) fail(testType, "is not S or M");
    identity.testType = *type;
    for (Column column : identityColumns) fingerprint_.add(field(column));
  }

  void row() {
    for (Column column : identityColumns) {
      // The comparison is of text, not of values, so "40" after "40.0" counts as a difference.
      if (field(column) != first_[column]) {
        fail(column,
             "differs from " + quoted(first_[column]) + " on line " + std::to_string(firstLine_));
      }
    }
    SurveyRow row;
    row.run = whole(run, 1, maxRuns, "is not a run number 1 to 11");
    row.point = whole(point, 1, maxPoints, "is not a point number 1 to 48");
    // The line number doubles as the mark of a row already seen, with 0 for none. The ranges
    // checked just above make run and point valid indices here and in the helpers called below.
    if (const int earlier = lineOf_[row.run][row.point]) {
      fail("run " + std::to_string(row.run) + " point " + std::to_string(row.point) +
           " is given twice, first on line " + std::to_string(earlier));
    }
    lineOf_[row.run][row.point] = fields_.line();
    row.fromFt = number(fromFt);
    row.toFt = number(toFt);
    distances(row);
    row.reading = number(reading);
    // An empty or blank average stays empty; passed to number() it would be refused.
    if (!trimmed(field(average), " \t").empty()) row.average = number(average);
    row.flag = flagOf(field(flag));
    locationOf(row.run);

    fingerprint_.add(static_cast<double>(row.run));
    fingerprint_.add(static_cast<double>(row.point));
    fingerprint_.add(row.fromFt);
    fingerprint_.add(row.toFt);
    fingerprint_.add(row.reading);
    fingerprint_.add(row.average.value_or(-1e300));
    fingerprint_.add(static_cast<double>(row.flag));
    record_.rows.push_back(row);
  }

  // The flag is matched without trimming, so "* " is refused.
  Flag flagOf(std::string_view text) const {
    if (text.empty()) return Flag::none;
    if (text == "*") return Flag::marginal;
    if (text == "**") return Flag::corrective;
    if (text == "!!") return Flag::immediate;
    fail(flag, "is not a flag (empty, *, ** or !!)");
  }

  // The distances of a point are shared by all runs.
  void distances(const SurveyRow& row) {
    // The first row of a point, from whichever run, fixes its distances. Later rows are compared
    // as numbers, so "250" and "250.0" agree.
    Distances& known = distances_[row.point];
    if (known.line == 0) {
      known = {row.fromFt, row.toFt, fields_.line()};
      return;
    }
    // fail() throws, so the end distance is only looked at when the start agrees.
    const auto differs = [&](Column column) {
      fail(column, "differs from point " + std::to_string(row.point) + " on line " +
                       std::to_string(known.line));
    };
    if (row.fromFt != known.from) differs(fromFt);
    if (row.toFt != known.to) differs(toFt);
  }

  void locationOf(int runNumber) {
    const std::string_view here = trimmed(field(location), " ");
    std::string& known = record_.locations[runNumber];
    // The line decides whether the run is new, not an empty text, because an empty location is a
    // valid one that later rows must repeat.
    if (lineOfLocation_[runNumber] == 0) {
      known = text(location);
      // The trimmed view points into known itself, so a new string is built from it before known
      // is replaced.
      known = std::string(trimmed(known, " "));
      lineOfLocation_[runNumber] = fields_.line();
      // Hashed once per run, at its first row and ahead of that row's numbers.
      fingerprint_.add(known);
    } else if (here != known) {
      fail(location, "differs from " + quoted(known) + " for run " + std::to_string(runNumber) +
                         " on line " + std::to_string(lineOfLocation_[runNumber]));
    }
  }

  csv::FieldReader fields_;
  std::vector<std::string_view> row_;  // the fields of the record read last
  std::size_t columns_ = 0;
  std::array<std::size_t, columnCount> index_{};
  int firstLine_ = 0;
  std::array<std::string, columnCount> first_;
  SurveyRecord record_;
  Fingerprint fingerprint_;
  std::array<std::array<int, pointSlots>, runSlots> lineOf_{};  // 0: no row yet
  struct Distances {
    double from = 0, to = 0;
    int line = 0;
  };
  std::array<Distances, pointSlots> distances_{};
  std::array<int, runSlots> lineOfLocation_{};
};

bool sameDate(const CalendarDate& one, const CalendarDate& other) {
  return one.year == other.year && one.month == other.month && one.day == other.day;
}

// Compares every field of SurveyIdentity. One added there must be added here too, or surveys that
// differ in it alone would pass as identical.
bool sameIdentity(const SurveyIdentity& a, const SurveyIdentity& b) {
  return a.airport == b.airport && a.runway == b.runway && a.device == b.device &&
         a.note == b.note && a.deviceNumber == b.deviceNumber && a.speed == b.speed &&
         a.intervalFt == b.intervalFt && a.testType == b.testType &&
         a.maintenancePlanningLevel == b.maintenancePlanningLevel &&
         a.minimumLevel == b.minimumLevel && sameDate(a.date, b.date);
}

// Two empty averages are equal, and an empty one never equals a number.
bool sameRow(const SurveyRow& a, const SurveyRow& b) {
  return a.run == b.run && a.point == b.point && a.fromFt == b.fromFt && a.toFt == b.toFt &&
         a.reading == b.reading && a.average == b.average && a.flag == b.flag;
}

}  // namespace

std::string describeRowsProblem(std::string_view fileName, const SurveyRowsError& error) {
  std::string text(fileName);
  if (error.line() > 0) text += ":" + std::to_string(error.line());
  return text + ": " + error.what();
}

bool sameSurveyRows(const SurveyRecord& one, const SurveyRecord& other) {
  // The equal sizes let the loop below index both vectors. Rows are compared place by place, so
  // the same rows in another order do not count as identical.
  if (!sameIdentity(one.identity, other.identity) || one.locations != other.locations ||
      one.rows.size() != other.rows.size()) {
    return false;
  }
  for (std::size_t i = 0; i < one.rows.size(); ++i) {
    if (!sameRow(one.rows[i], other.rows[i])) return false;
  }
  return true;
}

SurveyRecord readSurveyRows(std::string_view bytes) {
  // Left in place, the mark would become part of the first column's name, and that column would
  // not be recognized.
  if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
  // A record that is not comma-separated values is the file's problem, on its line.
  try {
    return Rows(bytes).read();
  } catch (const csv::FormatError& error) {
    throw SurveyRowsError(error.line(), error.what());
  }
}

}  // namespace musurvey

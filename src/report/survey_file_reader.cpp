#include "report/survey_file_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "entry/run_layout.h"
#include "evaluation/friction_levels.h"
#include "records/measuring_devices.h"
#include "report/survey_file.h"
#include "text/cp437.h"
#include "text/csv_records.h"

namespace musurvey {
namespace {

constexpr std::string_view requiredColumns[] = {
    "device_number", "speed", "interval_ft", "runway", "test_type", "run",
    "location",      "point", "from_ft",     "to_ft",  "reading",
};

// The columns that hold the same value on every row: the settings and the identification.
constexpr std::string_view dataSetColumns[] = {
    "airport", "device_number", "speed", "interval_ft", "date", "runway", "note", "test_type",
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// A value in quotes for a message to a terminal: what is not a printable UTF-8 character (a
// control byte, a byte that is not UTF-8) shows as "?", so nothing from a file acts on it.
std::string quoted(std::string_view text) {
  std::string shown = "\"";
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const std::optional<char32_t> code = cp437::nextUtf8(text, i);
    if (!code || *code < 0x20 || *code == 0x7F || (*code >= 0x80 && *code < 0xA0)) {
      shown += '?';
    } else {
      shown.append(text.substr(start, i - start));
    }
  }
  return shown + "\"";
}

std::string_view withoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

enum class NumberProblem { none, notANumber, outOfRange };

// A decimal number with an optional sign and exponent, blanks around it allowed.
NumberProblem parseNumber(std::string_view text, float& value) {
  text = withoutBlanks(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return NumberProblem::notANumber;
  }
  if (text.empty()) return NumberProblem::notANumber;
  const char* const end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) return NumberProblem::outOfRange;
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return NumberProblem::notANumber;
  }
  return NumberProblem::none;
}

bool leapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// YYYY-MM-DD, a day that the calendar has.
std::optional<CalendarDate> parseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    const char* const end = text.data() + from + count;
    const auto result = std::from_chars(text.data() + from, end, value);
    if (result.ec != std::errc() || result.ptr != end || text[from] == '-' || text[from] == '+') {
      return std::nullopt;
    }
    return value;
  };
  const auto year = digits(0, 4);
  const auto month = digits(5, 2);
  const auto day = digits(8, 2);
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1) {
    return std::nullopt;
  }
  constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int days = monthDays[*month - 1] + (*month == 2 && leapYear(*year) ? 1 : 0);
  if (*day > days) return std::nullopt;
  return CalendarDate{*month, *day, *year};
}

class Header {
 public:
  explicit Header(const csv::Record& record) : line_(record.line), count_(record.fields.size()) {
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      if (!index_.emplace(record.fields[i], i).second) {
        throw SurveyFileError(line_, "column " + quoted(record.fields[i]) + " appears twice");
      }
    }
    for (std::string_view column : requiredColumns) {
      if (!has(column)) throw SurveyFileError(line_, "column " + quoted(column) + " is missing");
    }
  }

  int line() const { return line_; }
  std::size_t count() const { return count_; }
  bool has(std::string_view column) const { return index_.find(column) != index_.end(); }
  std::size_t at(std::string_view column) const { return index_.find(column)->second; }

 private:
  int line_;
  std::size_t count_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

// One row of the file, its fields named by the header's columns.
class Row {
 public:
  Row(const csv::Record& record, const Header& header) : record_(record), header_(header) {
    if (record.fieldCount != header.count()) {
      throw SurveyFileError(line(), std::to_string(record.fieldCount) +
                                        " fields where the header row has " +
                                        std::to_string(header.count()));
    }
  }

  int line() const { return record_.line; }
  std::string_view field(std::string_view column) const {
    return record_.fields[header_.at(column)];
  }

  // `reading "5O" is not a number`
  [[noreturn]] void fail(std::string_view column, const std::string& problem) const {
    throw SurveyFileError(line(),
                          std::string(column) + " " + quoted(field(column)) + " " + problem);
  }

  float number(std::string_view column) const {
    float value = 0;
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

  int whole(std::string_view column, int low, int high, const std::string& what) const {
    const float value = number(column);
    if (value != std::floor(value) || value < static_cast<float>(low) ||
        value > static_cast<float>(high)) {
      fail(column, what);
    }
    return static_cast<int>(value);
  }

  // A text of the data set in code page 437, on one line like every text of the report.
  std::string text(std::string_view column) const {
    std::string problem;
    std::optional<std::string> bytes = cp437::fromFileUtf8(field(column), problem);
    if (!bytes) fail(column, problem);
    if (bytes->find_first_of("\r\n") != std::string::npos) fail(column, "holds a line end");
    return *bytes;
  }

 private:
  const csv::Record& record_;
  const Header& header_;
};

// Builds the survey row by row, checking each row against those before it.
class SurveyBuilder {
 public:
  SurveyBuilder(const Header& header, const Row& first)
      : header_(header), firstLine_(first.line()) {
    for (std::string_view column : dataSetColumns) {
      if (header.has(column)) firstValues_.emplace_back(column, std::string(first.field(column)));
    }
    readDataSetFields(first);
  }

  void add(const Row& row) {
    sameDataSet(row);
    const int run = row.whole("run", 1, maxRuns, "is not a run number 1 to 11");
    if (single_ && run != 1) row.fail("run", "is not 1, the only run of a single-pass test");
    const int point = row.whole("point", 1, maxPoints, "is not a point number 1 to 48");
    if (const int earlier = lineOf_[run][point]) {
      throw SurveyFileError(row.line(),
                            "run " + std::to_string(run) + " point " + std::to_string(point) +
                                " is given twice, first on line " + std::to_string(earlier));
    }
    lineOf_[run][point] = row.line();
    if (!single_) location(row, run);
    distances(row, point);
    survey_.data.reading[run][point] = row.number("reading");
  }

  Survey finish() {
    TestDataSet& data = survey_.data;
    data.runCount = highestWithRows([&](int r) { return rowsOf(r); }, maxRuns);
    data.maxPointCount = highestWithRows([&](int p) { return distanceLine_[p] != 0; }, maxPoints);
    for (int r = 1; r <= data.runCount; ++r) {
      if (!rowsOf(r)) throw SurveyFileError(0, "run " + std::to_string(r) + " has no rows");
      data.runLabel[r] = single_ ? std::string(singleRunLabel) : labelOf(locations_[r]);
    }
    for (int p = 1; p <= data.maxPointCount; ++p) {
      if (distanceLine_[p] == 0) {
        throw SurveyFileError(0, "point " + std::to_string(p) + " has no row in any run");
      }
    }
    data.firstRun = 1;
    data.lastRun = data.runCount;
    return std::move(survey_);
  }

 private:
  void readDataSetFields(const Row& row) {
    SessionSettings& settings = survey_.settings;
    TestDataSet& data = survey_.data;
    const int device = row.whole("device_number", 1, deviceCount, "is not a device number 1 to 8");
    settings.deviceNumber = static_cast<float>(device);
    settings.deviceName = std::string(deviceTable[device - 1].storedName);
    const float interval = row.number("interval_ft");
    if (interval != 250 && interval != 500) row.fail("interval_ft", "is not 250 or 500");
    settings.averagingInterval = interval;
    if (header_.has("airport")) {
      settings.airportName = row.text("airport");
      survey_.airportGiven = true;
    }
    if (header_.has("date")) {
      survey_.date = parseIsoDate(row.field("date"));
      if (!survey_.date) row.fail("date", "is not a date written YYYY-MM-DD");
    }

    const std::string_view speed = row.field("speed");
    if (speed != "FORTY" && speed != "SIXTY") row.fail("speed", "is not FORTY or SIXTY");
    data.speedWord = std::string(speed);
    data.speedLetter = speed == "FORTY" ? "F" : "S";
    const std::string_view testType = row.field("test_type");
    if (testType != "S" && testType != "M") row.fail("test_type", "is not S or M");
    data.testType = std::string(testType);
    single_ = testType == "S";
    data.runway = row.text("runway");
    if (header_.has("note")) data.operatorNote = row.text("note");
    selectLevels(settings.deviceNumber, data.speedWord, data);
  }

  void sameDataSet(const Row& row) const {
    for (const auto& [column, first] : firstValues_) {
      if (row.field(column) != first) {
        row.fail(column,
                 "differs from " + quoted(first) + " on line " + std::to_string(firstLine_));
      }
    }
  }

  void location(const Row& row, int run) {
    const std::string text(withoutBlanks(row.text("location")));
    if (text.empty()) {
      throw SurveyFileError(row.line(),
                            "location is empty; every run of a multiple-pass test needs one");
    }
    if (locationLine_[run] == 0) {
      locations_[run] = text;
      locationLine_[run] = row.line();
    } else if (text != locations_[run]) {
      row.fail("location", "differs from " + quoted(locations_[run]) + " for run " +
                               std::to_string(run) + " on line " +
                               std::to_string(locationLine_[run]));
    }
  }

  // The distances of a point are shared by all runs.
  void distances(const Row& row, int point) {
    const float from = row.number("from_ft");
    const float to = row.number("to_ft");
    TestDataSet& data = survey_.data;
    if (distanceLine_[point] == 0) {
      data.intervalStart[point] = from;
      data.intervalEnd[point] = to;
      distanceLine_[point] = row.line();
      return;
    }
    auto differs = [&](std::string_view column, float earlier) {
      row.fail(column, "differs from " + quoted(shortestNumberText(earlier)) + " for point " +
                           std::to_string(point) + " on line " +
                           std::to_string(distanceLine_[point]));
    };
    if (from != data.intervalStart[point]) differs("from_ft", data.intervalStart[point]);
    if (to != data.intervalEnd[point]) differs("to_ft", data.intervalEnd[point]);
  }

  bool rowsOf(int run) const {
    for (int p = 1; p <= maxPoints; ++p) {
      if (lineOf_[run][p] != 0) return true;
    }
    return false;
  }

  template <class HasRows>
  static int highestWithRows(HasRows hasRows, int highest) {
    for (int i = highest; i >= 1; --i) {
      if (hasRows(i)) return i;
    }
    return 0;
  }

  // A run's label is four characters ("10'L", " C/L", " 5'R"); the file gives it unpadded.
  static std::string labelOf(const std::string& location) {
    return location.size() < 4 ? std::string(4 - location.size(), ' ') + location : location;
  }

  const Header& header_;
  int firstLine_;
  std::vector<std::pair<std::string_view, std::string>> firstValues_;
  Survey survey_;
  bool single_ = false;
  std::array<std::array<int, pointSlots>, runSlots> lineOf_{};  // 0: no row yet
  std::array<std::string, runSlots> locations_{};
  std::array<int, runSlots> locationLine_{};
  std::array<int, pointSlots> distanceLine_{};
};

}  // namespace

std::string describeProblem(std::string_view fileName, const SurveyFileError& error) {
  std::string text(fileName);
  if (error.line() > 0) text += ":" + std::to_string(error.line());
  return text + ": " + error.what();
}

// Far more columns than any survey file has (19, and what a spreadsheet adds).
constexpr std::size_t largestHeader = 1000;

Survey readSurveyFile(std::string_view bytes) {
  if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
  // Record by record, each row checked as it comes: a file of millions of rows or fields stops at
  // the first one that cannot belong to a survey, and is never held as records.
  csv::RecordReader reader(bytes);
  const auto next = [&](std::size_t largest) {
    try {
      return reader.next(largest);
    } catch (const csv::FormatError& error) {
      throw SurveyFileError(error.line(), error.what());
    }
  };
  const std::optional<csv::Record> first = next(largestHeader);
  if (!first) throw SurveyFileError(0, "the file is empty");
  if (first->fieldCount > largestHeader) {
    throw SurveyFileError(first->line, "more than " + std::to_string(largestHeader) + " columns");
  }
  const Header header(*first);
  std::optional<csv::Record> record = next(header.count());
  if (!record) throw SurveyFileError(header.line(), "no rows follow the header row");
  SurveyBuilder builder(header, Row(*record, header));
  for (; record; record = next(header.count())) builder.add(Row(*record, header));
  return builder.finish();
}

}  // namespace musurvey

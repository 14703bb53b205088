#include "survey/survey_builder.h"

#include "records/measuring_devices.h"
#include "survey/survey_forms.h"
#include "text/cp437.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

// The columns that hold the same value on every row: the settings and the identification.
constexpr SurveyColumn dataSetColumns[] = {
    SurveyColumn::airport,
    SurveyColumn::device_number,
    SurveyColumn::speed,
    SurveyColumn::interval_ft,
    SurveyColumn::date,
    SurveyColumn::runway,
    SurveyColumn::note,
    SurveyColumn::test_type,
    SurveyColumn::maintenance_planning_level,
    SurveyColumn::minimum_level,
};

template <class HasRows>
int highestWithRows(HasRows hasRows, int highest) {
  for (int i = highest; i >= 1; --i) {
    if (hasRows(i)) return i;
  }
  return 0;
}

}  // namespace

SurveyBuilder::SurveyBuilder(const SurveyHeader& header, const FieldRow& first, SurveyUse use)
    : header_(header), use_(use), firstLine_(first.line()) {
  // Room for the most rows a survey has, taken once: grown a row at a time instead, the rows and
  // the file's bytes beside them would reach the size at which the allocator hands memory back to
  // the system after each file, and take it again for the next.
  survey_.rows.reserve(static_cast<std::size_t>(maxRuns) * maxPoints);
  for (SurveyColumn column : dataSetColumns) {
    if (!header.has(column)) continue;
    // The levels of a file to be evaluated are worked out again: what it says of them is not read.
    const bool level =
        column == SurveyColumn::maintenance_planning_level || column == SurveyColumn::minimum_level;
    if (level && use != SurveyUse::evaluated) continue;
    firstValues_.emplace_back(column, std::string(first.field(column)));
    if (header.at(column) > header.at(lastDataSetColumn_)) lastDataSetColumn_ = column;
  }
  readDataSetFields(first);
}

void SurveyBuilder::add(const FieldRow& row) {
  // A row that repeats the first row's leading fields up to the last data-set column has them all.
  if (!row.repeatsFirstRow(lastDataSetColumn_)) sameDataSet(row);
  const int run = row.whole(SurveyColumn::run, 1, maxRuns, "is not a run number 1 to 11");
  if (single_ && run != 1)
    row.fail(SurveyColumn::run, "is not 1, the only run of a single-pass test");
  const int point = row.whole(SurveyColumn::point, 1, maxPoints, "is not a point number 1 to 48");
  if (const int earlier = lineOf_[run][point]) givenTwice(row, run, point, earlier);
  lineOf_[run][point] = row.line();
  // A run's location and a point's distances are checked on the row where they first stand. The
  // rows after it that give them as written there hold the same values: the same bytes make the
  // same text and the same numbers.
  if (!single_ &&
      (locationLine_[run] == 0 || row.field(SurveyColumn::location) != locationFields_[run])) {
    checkLocation(row, run);
  }
  const Distances& known = distances_[point];
  if (known.line == 0 || row.field(SurveyColumn::from_ft) != known.fromField ||
      row.field(SurveyColumn::to_ft) != known.toField) {
    distances(row, point);
  }
  SurveyRow& read = survey_.rows.emplace_back();
  read.run = run;
  read.point = point;
  read.fromFt = known.from;
  read.toFt = known.to;
  read.reading = row.number(SurveyColumn::reading);
  if (use_ == SurveyUse::evaluated) {
    if (!trimmed(row.field(SurveyColumn::average), " \t").empty()) {
      read.average = row.number(SurveyColumn::average);
    }
    const std::optional<Flag> flag = flagOfText(row.field(SurveyColumn::flag));
    if (!flag) row.fail(SurveyColumn::flag, "is not a flag (empty, *, ** or !!)");
    read.flag = *flag;
  }
}

SurveyFile SurveyBuilder::finish() {
  survey_.runCount = highestWithRows([&](int r) { return rowsOf(r); }, maxRuns);
  survey_.pointCount = highestWithRows([&](int p) { return distances_[p].line != 0; }, maxPoints);
  for (int r = 1; r <= survey_.runCount; ++r) {
    if (!rowsOf(r)) throw SurveyFileError(0, "run " + std::to_string(r) + " has no rows");
  }
  for (int p = 1; p <= survey_.pointCount; ++p) {
    if (distances_[p].line == 0) {
      throw SurveyFileError(0, "point " + std::to_string(p) + " has no row in any run");
    }
  }
  return std::move(survey_);
}

void SurveyBuilder::readDataSetFields(const FieldRow& row) {
  SurveyIdentity& identity = survey_.identity;
  identity.deviceNumber =
      row.whole(SurveyColumn::device_number, 1, deviceCount, "is not a device number 1 to 8");
  identity.device = cp437::toFileUtf8(deviceTable[identity.deviceNumber - 1].storedName);
  const double interval = row.number(SurveyColumn::interval_ft);
  if (interval != 250 && interval != 500) row.fail(SurveyColumn::interval_ft, "is not 250 or 500");
  identity.intervalFt = static_cast<int>(interval);
  if (header_.has(SurveyColumn::airport)) {
    identity.airport = row.text(SurveyColumn::airport);
    survey_.airportGiven = true;
  }
  if (header_.has(SurveyColumn::date)) {
    const std::optional<CalendarDate> date = parseIsoDate(row.field(SurveyColumn::date));
    if (!date) row.fail(SurveyColumn::date, "is not a date written YYYY-MM-DD");
    identity.date = *date;
    survey_.dateGiven = true;
  }
  const std::optional<TestSpeed> speed = speedOfWord(row.field(SurveyColumn::speed));
  if (!speed) row.fail(SurveyColumn::speed, "is not FORTY or SIXTY");
  identity.speed = *speed;
  const std::optional<TestType> testType = testTypeOfLetter(row.field(SurveyColumn::test_type));
  if (!testType) row.fail(SurveyColumn::test_type, "is not S or M");
  identity.testType = *testType;
  single_ = *testType == TestType::single;
  identity.runway = row.text(SurveyColumn::runway);
  if (header_.has(SurveyColumn::note)) identity.note = row.text(SurveyColumn::note);
  if (use_ == SurveyUse::evaluated) {
    identity.maintenancePlanningLevel = row.number(SurveyColumn::maintenance_planning_level);
    identity.minimumLevel = row.number(SurveyColumn::minimum_level);
  }
}

void SurveyBuilder::sameDataSet(const FieldRow& row) const {
  for (const auto& [column, first] : firstValues_) {
    if (!row.repeatsFirstRow(column) && row.field(column) != first) {
      row.fail(column,
               "differs from " + quotedValue(first) + " on line " + std::to_string(firstLine_));
    }
  }
}

void SurveyBuilder::checkLocation(const FieldRow& row, int run) {
  const std::string_view field = row.field(SurveyColumn::location);
  const std::string_view text = trimmed(row.text(SurveyColumn::location), " \t");
  if (text.empty()) {
    throw SurveyFileError(row.line(),
                          "location is empty; every run of a multiple-pass test needs one");
  }
  std::string& known = survey_.locations[run];
  if (locationLine_[run] == 0) {
    known = text;
    locationFields_[run] = field;
    locationLine_[run] = row.line();
  } else if (text != known) {
    row.fail(SurveyColumn::location, "differs from " + quotedValue(known) + " for run " +
                                         std::to_string(run) + " on line " +
                                         std::to_string(locationLine_[run]));
  }
}

// The distances of a point are shared by all runs.
void SurveyBuilder::distances(const FieldRow& row, int point) {
  const double from = row.number(SurveyColumn::from_ft);
  const double to = row.number(SurveyColumn::to_ft);
  Distances& known = distances_[point];
  if (known.line == 0) {
    // An interval runs from its start to its end: one the other way round has no length.
    if (to < from) {
      row.fail(SurveyColumn::to_ft,
               "is below from_ft " + quotedValue(row.field(SurveyColumn::from_ft)));
    }
    known = {from, to, std::string(row.field(SurveyColumn::from_ft)),
             std::string(row.field(SurveyColumn::to_ft)), row.line()};
    return;
  }
  if (from != known.from) distanceDiffers(row, SurveyColumn::from_ft, point, known.from);
  if (to != known.to) distanceDiffers(row, SurveyColumn::to_ft, point, known.to);
}

void SurveyBuilder::distanceDiffers(const FieldRow& row, SurveyColumn column, int point,
                                    double earlier) const {
  row.fail(column, "differs from " + quotedValue(fileNumberText(earlier)) + " for point " +
                       std::to_string(point) + " on line " +
                       std::to_string(distances_[point].line));
}

void SurveyBuilder::givenTwice(const FieldRow& row, int run, int point, int earlier) {
  throw SurveyFileError(row.line(), "run " + std::to_string(run) + " point " +
                                        std::to_string(point) + " is given twice, first on line " +
                                        std::to_string(earlier));
}

bool SurveyBuilder::rowsOf(int run) const {
  for (int p = 1; p <= maxPoints; ++p) {
    if (lineOf_[run][p] != 0) return true;
  }
  return false;
}

}  // namespace musurvey

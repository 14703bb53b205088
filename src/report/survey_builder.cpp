/*
 * Rebuilds a data set from survey file rows and stops at the first row that contradicts an earlier
 * one. The constructor takes settings and identification from the first row but not its reading,
 * so the caller must pass that row to add() as well. add() files each reading under its run and
 * point and keeps the line where each value first stood, which serves both to detect repeats and
 * to name the earlier line in an error. finish() derives the counts from those line numbers,
 * refuses gaps and moves the survey out, so it comes last and once.
 */
#include "report/survey_builder.h"

#include "entry/run_layout.h"
#include "evaluation/friction_levels.h"
#include "records/measuring_devices.h"
#include "report/survey_file.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

// The columns that hold the same value on every row: the settings and the identification.
constexpr SurveyColumn dataSetColumns[] = {
    SurveyColumn::airport,     SurveyColumn::device_number, SurveyColumn::speed,
    SurveyColumn::interval_ft, SurveyColumn::date,          SurveyColumn::runway,
    SurveyColumn::note,        SurveyColumn::test_type,
};

// Searches downwards, so gaps below the result go unnoticed here: with rows for runs 1 and 3 it
// returns 3, and finish() then finds run 2 empty. Returns 0 when nothing has rows.
template <class HasRows>
int highestWithRows(HasRows hasRows, int highest) {
  for (int i = highest; i >= 1; --i) {
    if (hasRows(i)) return i;
  }
  return 0;
}

// A run's label is four characters ("10'L", " C/L", " 5'R"); the file gives it unpadded.
std::string labelOf(const std::string& location) {
  // Pads on the left, so "C/L" becomes " C/L"; a location longer than four characters is kept
  // whole.
  return location.size() < 4 ? std::string(4 - location.size(), ' ') + location : location;
}

}  // namespace

// The header is held by reference and must outlive the builder; the first row's values are copied
// for comparison with later rows.
SurveyBuilder::SurveyBuilder(const SurveyHeader& header, const SurveyRow& first)
    : header_(header), firstLine_(first.line()) {
  for (SurveyColumn column : dataSetColumns) {
    if (!header.has(column)) continue;
    firstValues_.emplace_back(column, std::string(first.field(column)));
    // "Last" goes by place in the file, not by the order of dataSetColumns. The search starts from
    // device_number, a required column, so there is a place to compare with from the start.
    if (header.at(column) > header.at(lastDataSetColumn_)) lastDataSetColumn_ = column;
  }
  readDataSetFields(first);
}

void SurveyBuilder::add(const SurveyRow& row) {
  // A row that repeats the first row's leading fields up to the last data-set column has them all.
  if (!row.repeatsFirstRow(lastDataSetColumn_)) sameDataSet(row);
  // Run and point are range-checked before they index the arrays below.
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
  if (distanceLine_[point] == 0 || row.field(SurveyColumn::from_ft) != fromFields_[point] ||
      row.field(SurveyColumn::to_ft) != toFields_[point]) {
    distances(row, point);
  }
  // Only the reading is taken from the row; the file's average and flag columns are not among
  // those read.
  survey_.data.reading[run][point] = row.number(SurveyColumn::reading);
}

Survey SurveyBuilder::finish() {
  TestDataSet& data = survey_.data;
  data.runCount = highestWithRows([&](int r) { return rowsOf(r); }, maxRuns);
  data.maxPointCount = highestWithRows([&](int p) { return distanceLine_[p] != 0; }, maxPoints);
  for (int r = 1; r <= data.runCount; ++r) {
    // A missing run stands on no line, so the error carries 0.
    if (!rowsOf(r)) throw SurveyFileError(0, "run " + std::to_string(r) + " has no rows");
    data.runLabel[r] = single_ ? std::string(singleRunLabel) : labelOf(locations_[r]);
  }
  for (int p = 1; p <= data.maxPointCount; ++p) {
    // A point needs a row in just one run. If run 1 has points 1 to 3 and run 2 only 1 and 2, the
    // survey is accepted with three points.
    if (distanceLine_[p] == 0) {
      throw SurveyFileError(0, "point " + std::to_string(p) + " has no row in any run");
    }
  }
  data.firstRun = 1;
  data.lastRun = data.runCount;
  return std::move(survey_);
}

void SurveyBuilder::readDataSetFields(const SurveyRow& row) {
  SessionSettings& settings = survey_.settings;
  TestDataSet& data = survey_.data;
  const int device =
      row.whole(SurveyColumn::device_number, 1, deviceCount, "is not a device number 1 to 8");
  settings.deviceNumber = static_cast<float>(device);
  // The name comes from the device table, whose first entry is device 1; the file's own device
  // column is not read.
  settings.deviceName = std::string(deviceTable[device - 1].storedName);
  const float interval = row.number(SurveyColumn::interval_ft);
  if (interval != 250 && interval != 500) row.fail(SurveyColumn::interval_ft, "is not 250 or 500");
  settings.averagingInterval = interval;
  if (header_.has(SurveyColumn::airport)) {
    settings.airportName = row.text(SurveyColumn::airport);
    // Set when the column exists, even if its field is empty.
    survey_.airportGiven = true;
  }
  if (header_.has(SurveyColumn::date)) {
    survey_.date = parseIsoDate(row.field(SurveyColumn::date));
    if (!survey_.date) row.fail(SurveyColumn::date, "is not a date written YYYY-MM-DD");
  }

  const std::optional<TestSpeed> speed = speedOfWord(row.field(SurveyColumn::speed));
  if (!speed) row.fail(SurveyColumn::speed, "is not FORTY or SIXTY");
  data.speed = *speed;
  const std::optional<TestType> testType = testTypeOfLetter(row.field(SurveyColumn::test_type));
  if (!testType) row.fail(SurveyColumn::test_type, "is not S or M");
  data.testType = *testType;
  // add() relies on this to restrict the run number and to ignore locations.
  single_ = *testType == TestType::single;
  data.runway = row.text(SurveyColumn::runway);
  if (header_.has(SurveyColumn::note)) data.operatorNote = row.text(SurveyColumn::note);
  // Needs the device number and speed set above. The levels are selected anew, since the file's
  // two level columns are not read.
  selectLevels(settings.deviceNumber, data.speed, data);
}

// Compares text, not values: "250.0" after a first row with "250" is refused although the numbers
// are equal.
void SurveyBuilder::sameDataSet(const SurveyRow& row) const {
  for (const auto& [column, first] : firstValues_) {
    if (!row.repeatsFirstRow(column) && row.field(column) != first) {
      row.fail(column,
               "differs from " + quotedValue(first) + " on line " + std::to_string(firstLine_));
    }
  }
}

void SurveyBuilder::checkLocation(const SurveyRow& row, int run) {
  const std::string_view field = row.field(SurveyColumn::location);
  // Trimmed before comparison, so " C/L" and "C/L" agree for one run. The stored field keeps the
  // first spelling, so a row spelled otherwise comes through here again.
  const std::string text(trimmed(row.text(SurveyColumn::location), " \t"));
  if (text.empty()) {
    throw SurveyFileError(row.line(),
                          "location is empty; every run of a multiple-pass test needs one");
  }
  if (locationLine_[run] == 0) {
    locations_[run] = text;
    locationFields_[run] = field;
    locationLine_[run] = row.line();
  } else if (text != locations_[run]) {
    row.fail(SurveyColumn::location, "differs from " + quotedValue(locations_[run]) + " for run " +
                                         std::to_string(run) + " on line " +
                                         std::to_string(locationLine_[run]));
  }
}

// The distances of a point are shared by all runs.
void SurveyBuilder::distances(const SurveyRow& row, int point) {
  const float from = row.number(SurveyColumn::from_ft);
  const float to = row.number(SurveyColumn::to_ft);
  TestDataSet& data = survey_.data;
  // The first row of a point fixes its distances. Later rows are compared as numbers, so "100" and
  // "100.0" agree here.
  if (distanceLine_[point] == 0) {
    data.intervalStart[point] = from;
    data.intervalEnd[point] = to;
    fromFields_[point] = row.field(SurveyColumn::from_ft);
    toFields_[point] = row.field(SurveyColumn::to_ft);
    distanceLine_[point] = row.line();
    return;
  }
  if (from != data.intervalStart[point]) {
    distanceDiffers(row, SurveyColumn::from_ft, point, data.intervalStart[point]);
  }
  if (to != data.intervalEnd[point]) {
    distanceDiffers(row, SurveyColumn::to_ft, point, data.intervalEnd[point]);
  }
}

void SurveyBuilder::distanceDiffers(const SurveyRow& row, SurveyColumn column, int point,
                                    float earlier) const {
  // Quotes the stored number rather than the field: an earlier "500.0" appears as "500".
  row.fail(column, "differs from " + quotedValue(shortestNumberText(earlier)) + " for point " +
                       std::to_string(point) + " on line " + std::to_string(distanceLine_[point]));
}

void SurveyBuilder::givenTwice(const SurveyRow& row, int run, int point, int earlier) {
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

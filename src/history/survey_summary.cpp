/*
 * Reduces the rows of one survey to its summary in two passes over the rows and one over the
 * points. The first pass finds the surveyed extent and counts the distinct runs. The second needs
 * that finished extent to place each reading in a third, and it merges the flags and readings of
 * all runs into one state per point. The last pass turns those states into flagged lengths and map
 * cells.
 */
#include "history/survey_summary.h"

#include <algorithm>

namespace musurvey {
namespace {

Third thirdOf(const SurveyRow& row, double fromFt, double length) {
  // Three times the distance of the middle from the start, against the length: no division, so
  // that a middle exactly on a boundary is seen there.
  const double middle = (row.fromFt + row.toFt) / 2;
  const double thrice = 3 * (middle - fromFt);
  // The later boundary is tested first, since a middle beyond it passes both tests. Over 9000 ft
  // from 0, a row from 2750 to 3250 has its middle at 3000, so thrice is 9000 and the row falls in
  // the middle third.
  if (thrice >= 2 * length) return Third::last;
  if (thrice >= length) return Third::middle;
  return Third::first;
}

// What all runs show at one point.
struct PointState {
  double fromFt = 0, toFt = 0;
  Flag worst = Flag::none;
  std::optional<double> lowestReading;
};

MapCell cellOf(const PointState& point, double planningLevel) {
  switch (point.worst) {
    case Flag::immediate:
      return MapCell::immediate;
    case Flag::corrective:
      return MapCell::corrective;
    case Flag::marginal:
      return MapCell::marginal;
    case Flag::none:
      break;
  }
  if (!point.lowestReading) return MapCell::notObtained;
  return *point.lowestReading >= planningLevel ? MapCell::abovePlanningLevel
                                               : MapCell::betweenLevels;
}

}  // namespace

std::optional<double> margin(const SurveySummary& summary, Third third) {
  const std::optional<double>& average = summary.thirdAverage[static_cast<std::size_t>(third)];
  if (!average) return std::nullopt;
  return *average - summary.survey.maintenancePlanningLevel;
}

SurveySummary summarize(const SurveyIdentity& identity, std::span<const SurveyRow> rows) {
  SurveySummary summary;
  summary.survey = identity;
  if (rows.empty()) return summary;

  summary.fromFt = rows.front().fromFt;
  summary.toFt = rows.front().toFt;
  std::array<bool, runSlots> seenRun{};
  std::array<PointState, pointSlots> points{};
  std::array<bool, pointSlots> seenPoint{};
  for (const SurveyRow& row : rows) {
    summary.fromFt = std::min(summary.fromFt, row.fromFt);
    summary.toFt = std::max(summary.toFt, row.toFt);
    if (row.run >= 0 && row.run < runSlots && !seenRun[static_cast<std::size_t>(row.run)]) {
      seenRun[static_cast<std::size_t>(row.run)] = true;
      ++summary.runs;
    }
  }

  const double length = summary.toFt - summary.fromFt;
  std::array<double, 3> sum{};
  std::array<int, 3> count{};
  for (const SurveyRow& row : rows) {
    // Such a row has already widened the extent above, but it adds nothing to the averages, the
    // flags or the map.
    if (row.point < 0 || row.point >= pointSlots) continue;
    PointState& point = points[static_cast<std::size_t>(row.point)];
    // The first row seen fixes the point's interval; later runs add only flags and readings, so
    // the point's length counts once however many runs cover it.
    if (!seenPoint[static_cast<std::size_t>(row.point)]) {
      seenPoint[static_cast<std::size_t>(row.point)] = true;
      point.fromFt = row.fromFt;
      point.toFt = row.toFt;
    }
    point.worst = std::max(point.worst, row.flag);
    // The flag is merged before this skip, so a row without a reading can still mark its point,
    // while its 0 never becomes the lowest reading or pulls an average down.
    if (row.reading == 0) continue;  // not obtained
    if (!point.lowestReading || row.reading < *point.lowestReading) {
      point.lowestReading = row.reading;
    }
    const auto third = static_cast<std::size_t>(thirdOf(row, summary.fromFt, length));
    sum[third] += row.reading;
    ++count[third];
    if (row.average && (!summary.lowestAverage || *row.average < *summary.lowestAverage)) {
      summary.lowestAverage = row.average;
      summary.lowestAverageFromFt = row.fromFt;
    }
  }
  for (std::size_t t = 0; t < 3; ++t) {
    if (count[t] > 0) summary.thirdAverage[t] = sum[t] / count[t];
  }

  for (std::size_t p = 0; p < pointSlots; ++p) {
    // Points that no row named get no map interval, unlike points whose rows all lack a reading.
    if (!seenPoint[p]) continue;
    const PointState& point = points[p];
    const double pointLength = point.toFt - point.fromFt;
    switch (point.worst) {
      case Flag::immediate:
        summary.immediateFt += pointLength;
        break;
      case Flag::corrective:
        summary.correctiveFt += pointLength;
        break;
      case Flag::marginal:
        summary.marginalFt += pointLength;
        break;
      case Flag::none:
        break;
    }
    summary.map.push_back(
        MapInterval{point.fromFt, point.toFt, cellOf(point, identity.maintenancePlanningLevel)});
  }
  return summary;
}

SurveySummary summarizeDataSet(const SessionSettings& settings, const TestDataSet& data,
                               CalendarDate date) {
  const std::vector<SurveyRow> rows = surveyRowsOf(settings, data);
  return summarize(surveyIdentityOf(settings, data, date), rows);
}

}  // namespace musurvey

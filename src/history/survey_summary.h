#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "survey/survey_rows.h"

// The summary of one survey: what a runway's history shows of it, the same wherever it appears
// (the history's table and files, the comparison of two surveys, the box on a survey document).
namespace musurvey {

// The surveyed length split into three equal parts, named by distance from the threshold.
enum class Third { first, middle, last };
inline constexpr std::array<Third, 3> thirds = {Third::first, Third::middle, Third::last};

// What the friction map shows of a point: the most urgent flag of any run there; for a point
// without a flag, whether the lowest reading obtained there is at or above the
// maintenance-planning level; notObtained when no run has a reading there.
enum class MapCell {
  notObtained,
  abovePlanningLevel,
  betweenLevels,
  marginal,
  corrective,
  immediate
};

struct MapInterval {
  double fromFt = 0, toFt = 0;
  MapCell cell = MapCell::notObtained;
};

// Figures unrounded; only what is written is rounded.
struct SurveySummary {
  SurveyIdentity survey;
  int runs = 0;
  double fromFt = 0, toFt = 0;  // the smallest from_ft and the largest to_ft of the rows
  // The mean of the readings of all runs in each third, readings of 0 left out; empty when none
  // is left. A row belongs to the third that holds the middle of its interval (a middle on a
  // boundary to the later third).
  std::array<std::optional<double>, 3> thirdAverage;
  // The lowest `average` of the rows with a reading, and the from_ft of the first such row.
  std::optional<double> lowestAverage;
  double lowestAverageFromFt = 0;
  // The length of the points whose most urgent flag is of each class.
  double immediateFt = 0, correctiveFt = 0, marginalFt = 0;
  std::vector<MapInterval> map;  // one per point, in point order
  std::string path;              // the survey file as named; empty for a data set in memory
  // The two hashes of its survey file's values (SurveyDigest); 0 for a data set in memory.
  std::uint64_t fingerprint = 0;
  std::uint64_t fingerprintCheck = 0;
};

// A third's average minus the survey's maintenance-planning level: surveys made with different
// devices and speeds compare on this one scale.
std::optional<double> margin(const SurveySummary& summary, Third third);

SurveySummary summarize(const SurveyIdentity& identity, std::span<const SurveyRow> rows);

// The summary of an evaluated data set, from the rows its survey file holds.
SurveySummary summarizeDataSet(const SessionSettings& settings, const TestDataSet& data,
                               CalendarDate date);

}  // namespace musurvey

#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/survey_summary.h"

// Two surveys of one runway side by side: before and after a rubber removal, a new surface, a
// winter.
namespace musurvey {

// One run at one distance in either survey; a reading not obtained, or a run or point that one of
// the surveys lacks, is empty.
struct ComparedReading {
  int run = 0;
  std::string location;  // of the run, from whichever survey has it
  double fromFt = 0, toFt = 0;
  std::optional<double> before, after;
};

// At one distance, the lowest reading obtained of any run in each survey: the worst profile.
struct ComparedPoint {
  double fromFt = 0, toFt = 0;
  std::optional<double> before, after;
};

struct SurveyComparison {
  SurveySummary before, after;
  std::vector<ComparedReading> readings;  // by run, then by distance from the threshold
  std::vector<ComparedPoint> profile;     // by distance from the threshold
};

// One survey as the comparison reads it.
struct ComparedSurvey {
  const SurveyIdentity& identity;
  std::span<const SurveyRow> rows;
  std::span<const std::string> locations;  // of runs 0 to 11
  std::string path;
};

// Why two surveys cannot be compared (another airport or runway, another interval length), as a
// sentence; empty when they can.
std::string comparisonProblem(const SurveyIdentity& before, const SurveyIdentity& after);

SurveyComparison compareSurveys(const ComparedSurvey& before, const ComparedSurvey& after);

// The comparison as plain text within 100 columns, LF line ends: the two summaries side by side
// with the change of each third's average and of the flagged lengths, then the readings per run
// and point.
std::string comparisonText(const SurveyComparison& comparison);

}  // namespace musurvey

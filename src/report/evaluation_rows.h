#pragma once

#include <string>
#include <vector>

#include "evaluation/evaluation_summary.h"
#include "records/test_data_set.h"

namespace musurvey {

// A row of the destination screen's evaluation lines, written from its column 10.
struct EvaluationRow {
  int row = 0;
  std::string text;

  bool operator==(const EvaluationRow&) const = default;
};

// The columns from 10 to 80 that an evaluation line may fill.
inline constexpr std::size_t evaluationRowWidth = 71;

// What the evaluation found, as the operator reads it above the destination question, in
// capitals and each within evaluationRowWidth: row 2 the survey (runway, speed, levels, runs,
// distance), rows 4 to 6 the flagged length and first stretches of each flag class (or "NO
// STRETCH FLAGGED" on row 4), row 7 the lowest 500-foot average, row 8 the readings outside 0 to
// 99. Rows with nothing to say are left out; lists that do not fit end in "...".
std::vector<EvaluationRow> evaluationRows(const TestDataSet& data,
                                          const EvaluationSummary& summary);

}  // namespace musurvey

#include "report/evaluation_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/evaluated_surveys.h"

namespace musurvey {
namespace {

using testing::evaluatedSurvey;
using testing::TypedRun;

std::string rowText(const std::vector<EvaluationRow>& rows, int row) {
  for (const EvaluationRow& r : rows) {
    if (r.row == row) return r.text;
  }
  return "";
}

// Distances of five digits and fractional readings make the longest items; every row still ends
// by column 80 and says where it leaves some out.
TEST(EvaluationRows, EveryRowFitsBetweenColumns10And80) {
  std::vector<TypedRun> runs;
  for (const char* label :
       {"30'L", "25'L", "20'L", "15'L", "10'L", " C/L", "10'R", "15'R", "20'R", "25'R", "30'R"}) {
    std::vector<float> readings;
    for (int p = 0; p < 48; ++p) readings.push_back(p % 3 == 0 ? 40.25f : 100.75f - p % 2);
    runs.push_back({label, readings});
  }
  const TestDataSet data = evaluatedSurvey(std::string(90, 'r'), 500, 90000, runs);
  const std::vector<EvaluationRow> rows = evaluationRows(data, summarizeEvaluation(data, 500));
  for (const EvaluationRow& row : rows) {
    EXPECT_LE(row.text.size(), evaluationRowWidth) << row.row << ": " << row.text;
    EXPECT_EQ(row.text.find('r'), std::string::npos) << row.text;  // capitals
  }
  EXPECT_EQ(rowText(rows, 2).substr(0, 12), "RUNWAY RRRRR");
  EXPECT_NE(rowText(rows, 2).find("...  FORTY MPH  LEVELS 52 / 42  11 RUNS  90000-114000 FT"),
            std::string::npos);
  EXPECT_EQ(rowText(rows, 8).substr(0, 32), "352 READINGS OUTSIDE 0 TO 99: 30");
  for (int row : {5, 8}) {
    const std::string text = rowText(rows, row);
    EXPECT_EQ(text.substr(text.size() - 5), ", ...") << text;
  }
}

// One reading outside 0 to 99 is named whole, with no "..." after it.
TEST(EvaluationRows, ASingleReadingOutsideIsNamedWhole) {
  const TestDataSet data = evaluatedSurvey("09", 500, 0, {{"       ", {60, 60, -3, 60}}});
  const std::vector<EvaluationRow> rows = evaluationRows(data, summarizeEvaluation(data, 500));
  EXPECT_EQ(rowText(rows, 8), "1 READING OUTSIDE 0 TO 99: 1000-1500 -3");
}

}  // namespace
}  // namespace musurvey

// The survey file that the program writes, read back for the history: the same rows as
// surveyRowsOf gives for the data set in memory, and the same summary.
#include <gtest/gtest.h>

#include "evaluation/evaluate_run.h"
#include "evaluation/friction_levels.h"
#include "history/survey_summary.h"
#include "survey/survey_file.h"
#include "survey/survey_reader.h"

namespace musurvey {
namespace {

TEST(SurveyFileRows, TheWrittenFileReadsBackAsTheRowsOfTheDataSet) {
  SessionSettings settings;
  settings.airportName = "CAF\x90, \"NORTH\"";  // code page 437: an E with an acute accent
  settings.deviceName = "ML AVIATION MU-METER";
  settings.deviceNumber = 2;
  settings.averagingInterval = 250;
  TestDataSet data;
  data.runway = "09L";
  data.speed = TestSpeed::forty;
  data.testType = TestType::multiple;
  // The levels are chosen from the device number and the speed, so both must be set before this
  // call.
  selectLevels(settings.deviceNumber, data.speed, data);
  data.runCount = 3;
  data.runLabel[1] = "10'L";
  data.runLabel[2] = " C/L";
  data.runLabel[3] = "10'R";
  data.maxPointCount = 7;
  for (int p = 1; p <= 7; ++p) {
    // Runs and points count from 1. The starts carry a fraction, 100.3, 350.3 and so on up to
    // 1600.3, so the file has to keep more than whole feet.
    data.intervalStart[p] = 100.3f + 250.0f * static_cast<float>(p - 1);
    data.intervalEnd[p] = data.intervalStart[p] + 250;
    for (int r = 1; r <= 3; ++r) {
      // Gives 30.1 to 59.1, never 0: run 1 point 1 is 20 + 30.1 = 50.1.
      data.reading[r][p] = static_cast<float>((p * 7 + r * 13) % 30) + 30.1f;
    }
  }
  // A reading of 0 counts as not obtained. It replaces 47.1 and has to stand before the runs are
  // evaluated.
  data.reading[2][3] = 0;
  for (int r = 1; r <= 3; ++r) evaluateRun(data, settings.averagingInterval, r);
  const CalendarDate date{12, 24, 2026};

  const SurveyFile record =
      readSurveyFile(surveyFileText(settings, data, date), SurveyUse::evaluated);
  const std::vector<SurveyRow> rows = surveyRowsOf(settings, data);
  // Stops the test here on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(record.rows.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SurveyRow &read = record.rows[i], &expected = rows[i];
    EXPECT_EQ(read.run, expected.run) << i;
    EXPECT_EQ(read.point, expected.point) << i;
    EXPECT_EQ(read.fromFt, expected.fromFt) << i;
    EXPECT_EQ(read.toFt, expected.toFt) << i;
    EXPECT_EQ(read.reading, expected.reading) << i;
    EXPECT_EQ(read.average, expected.average) << i;
    EXPECT_EQ(read.flag, expected.flag) << i;
  }
  // Byte 90 comes back as the two UTF-8 bytes of the same letter, and the comma and quotes survive
  // the CSV field.
  EXPECT_EQ(record.identity.airport, "CAF\xC3\x89, \"NORTH\"");
  // The label was set with a leading blank, which is gone after reading.
  EXPECT_EQ(record.locations[2], "C/L");

  const SurveySummary fromFile = summarize(record.identity, record.rows);
  const SurveySummary inMemory = summarizeDataSet(settings, data, date);
  EXPECT_EQ(fromFile.survey.airport, inMemory.survey.airport);
  EXPECT_EQ(fromFile.thirdAverage, inMemory.thirdAverage);
  EXPECT_EQ(fromFile.lowestAverage, inMemory.lowestAverage);
  EXPECT_EQ(fromFile.lowestAverageFromFt, inMemory.lowestAverageFromFt);
  // Only the total is compared here; the flags themselves were compared row by row above.
  EXPECT_EQ(fromFile.correctiveFt + fromFile.marginalFt + fromFile.immediateFt,
            inMemory.correctiveFt + inMemory.marginalFt + inMemory.immediateFt);
  // Without a flagged length the comparison above would hold as 0 == 0 and prove nothing.
  EXPECT_GT(inMemory.marginalFt + inMemory.correctiveFt + inMemory.immediateFt, 0);
}

}  // namespace
}  // namespace musurvey

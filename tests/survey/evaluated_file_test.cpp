// Reading an evaluated survey file, as the history and the comparison read it: the values, the
// quoting, and every problem named with its line.
#include "survey/survey_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/survey_texts.h"

namespace musurvey {
namespace {

using testing::evaluatedHeader;
// The first eleven fields of a row, up to the test type M and its comma; a test appends the other
// eight, from run to flag.
const std::string& same = testing::twoRunsSame;

std::string survey(const std::string& rows) {
  return evaluatedHeader + rows;
}

SurveyFile readEvaluated(const std::string& bytes) {
  return readSurveyFile(bytes, SurveyUse::evaluated);
}

const std::string& twoRuns = testing::twoRunsSurvey;

TEST(EvaluatedFile, ReadsTheIdentificationAndEveryRow) {
  // The byte order mark stands before the first column name and must not become part of it, or the
  // airport column would not be found.
  const SurveyFile record = readEvaluated("\xEF\xBB\xBF" + twoRuns);
  EXPECT_EQ(record.identity.airport, "O'HARE, \"NORTH\"");
  EXPECT_EQ(record.identity.device, "ML AVIATION MU-METER");
  EXPECT_EQ(record.identity.deviceNumber, 2);
  EXPECT_EQ(record.identity.speed, TestSpeed::forty);
  EXPECT_EQ(record.identity.intervalFt, 500);
  EXPECT_EQ(record.identity.maintenancePlanningLevel, 52);
  EXPECT_EQ(record.identity.minimumLevel, 42);
  EXPECT_EQ(record.identity.date.year, 2026);
  EXPECT_EQ(record.identity.date.month, 12);
  EXPECT_EQ(record.identity.date.day, 24);
  EXPECT_EQ(record.identity.runway, "09L");
  EXPECT_EQ(record.identity.testType, TestType::multiple);
  // Locations are indexed by run number from 1, while rows are indexed from 0 in file order.
  EXPECT_EQ(record.locations[1], "10'L");
  EXPECT_EQ(record.locations[2], "C/L");
  ASSERT_EQ(record.rows.size(), 4u);
  const SurveyRow& second = record.rows[1];
  EXPECT_EQ(second.run, 1);
  EXPECT_EQ(second.point, 2);
  EXPECT_EQ(second.fromFt, 500);
  EXPECT_EQ(second.toFt, 1000);
  EXPECT_EQ(second.reading, 41.5);
  EXPECT_EQ(second.average, 41.5);
  EXPECT_EQ(second.flag, Flag::corrective);
  EXPECT_FALSE(record.rows[3].average);  // the empty average stays empty
  EXPECT_EQ(record.rows[3].flag, Flag::marginal);
  // A reading not obtained is written as 0 and keeps its row, with the value 0.
  EXPECT_EQ(record.rows[2].reading, 0);
}

TEST(EvaluatedFile, ColumnsInAnyOrderAndLineFeedsAloneReadTheSame) {
  // The header leaves out device and note and adds a column the survey does not use. Point 2
  // stands before point 1, and the rows must come back in that file order.
  const std::string reordered =
      "flag,average,reading,to_ft,from_ft,point,location,run,test_type,runway,date,minimum_level,"
      "maintenance_planning_level,interval_ft,speed,device_number,airport,extra\n"
      "**,41.5,41.5,1000,500,2,,1,S,09L,2026-12-24,42,52,500,FORTY,2,X,anything\n"
      ",60,60,500,0,1,,1,S,09L,2026-12-24,42,52,500,FORTY,2,X,\n";
  const SurveyFile record = readEvaluated(reordered);
  ASSERT_EQ(record.rows.size(), 2u);
  EXPECT_EQ(record.rows[0].point, 2);
  EXPECT_EQ(record.rows[0].flag, Flag::corrective);
  EXPECT_EQ(record.rows[1].reading, 60);
  EXPECT_EQ(record.identity.note, "");                        // the optional column is absent
  EXPECT_EQ(record.identity.device, "ML AVIATION MU-METER");  // the name of device 2
}

TEST(EvaluatedFile, NamesTheLineAndTheReasonOfEveryProblem) {
  struct Case {
    std::string bytes;
    std::string problem;
  };
  const std::string ok = same + "1,10'L,1,0,500,60,60,\r\n";
  // The expected texts also fix which problem is reported first and which line is named. A doubled
  // column comes ahead of missing ones, and a control character ahead of a byte that is not UTF-8,
  // with each such byte shown as a question mark. A quoted field broken over two lines is reported
  // on the line where its row starts. An empty file has no line to name. The short row has the 11
  // fields of `same` and 6 more, hence 17.
  const Case cases[] = {
      {"", "f.csv: the file is empty"},
      {evaluatedHeader, "f.csv:1: no rows follow the header row"},
      {"airport,run\r\nX,1\r\n", "f.csv:1: column \"device_number\" is missing"},
      {"run,run,\r\n", "f.csv:1: column \"run\" appears twice"},
      {survey(ok + same + "1,10'L,2,500,1000,5O,5O,\r\n"),
       "f.csv:3: reading \"5O\" is not a number"},
      {survey(ok + same + "12,X,1,0,500,60,60,\r\n"),
       "f.csv:3: run \"12\" is not a run number 1 to 11"},
      {survey(ok + same + "1,10'L,49,0,500,60,60,\r\n"),
       "f.csv:3: point \"49\" is not a point number 1 to 48"},
      {survey(ok + ok), "f.csv:3: run 1 point 1 is given twice, first on line 2"},
      {survey(ok + same + "2,C/L,1,0,250,60,60,\r\n"),
       "f.csv:3: to_ft \"250\" differs from \"500\" for point 1 on line 2"},
      {survey(ok + same + "1,10'L,2,500,1000,60,60,+\r\n"),
       "f.csv:3: flag \"+\" is not a flag (empty, *, ** or !!)"},
      {survey(ok + same.substr(0, same.size() - 2) + "S,1,10'L,2,500,1000,60,60,\r\n"),
       "f.csv:3: test_type \"S\" differs from \"M\" on line 2"},
      {survey(ok + same + "1,5'R,2,500,1000,60,60,\r\n"),
       "f.csv:3: location \"5'R\" differs from \"10'L\" for run 1 on line 2"},
      {survey(ok + same + "1,10'L,2,500,1000,60\r\n"),
       "f.csv:3: 17 fields where the header row has 19"},
      {survey("X,D,2,FORTY,500,52,42,2026-02-30,09L,,M,1,A,1,0,500,60,60,\r\n"),
       "f.csv:2: date \"2026-02-30\" is not a date written YYYY-MM-DD"},
      {survey("X,D,9,FORTY,500,52,42,2026-02-28,09L,,M,1,A,1,0,500,60,60,\r\n"),
       "f.csv:2: device_number \"9\" is not a device number 1 to 8"},
      {survey("X,D,2,FAST,500,52,42,2026-02-28,09L,,M,1,A,1,0,500,60,60,\r\n"),
       "f.csv:2: speed \"FAST\" is not FORTY or SIXTY"},
      {survey("X,D,2,FORTY,300,52,42,2026-02-28,09L,,M,1,A,1,0,500,60,60,\r\n"),
       "f.csv:2: interval_ft \"300\" is not 250 or 500"},
      {survey("\"X\x1b\xff\",D,2,FORTY,500,52,42,2026-02-28,09L,,M,1,A,1,0,500,60,60,\r\n"),
       "f.csv:2: airport \"X??\" holds a control character"},
      {survey("\"X\xff\",D,2,FORTY,500,52,42,2026-02-28,09L,,M,1,A,1,0,500,60,60,\r\n"),
       "f.csv:2: airport \"X?\" is not UTF-8 text"},
      {survey("\"X\r\nY\",D,2,FORTY,500,52,42,2026-02-28,09L,,M,1,A,1,0,500,60,60,\r\n"),
       "f.csv:2: airport \"X??Y\" holds a line end"},
      {survey(ok + "\"open,\r\n"), "f.csv:3: a quoted field is not closed"},
      {survey(ok + same + "1,10'L,2,500,1000,6\"0,60,\r\n"),
       "f.csv:3: a quote inside a field that does not start with one"},
  };
  for (const Case& c : cases) {
    try {
      readEvaluated(c.bytes);
      // Without this, a file read without complaint would pass its case unnoticed. The failure
      // does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "read without a problem: " << c.problem;
    } catch (const SurveyFileError& error) {
      // The whole message is compared, so a change to the wording, the line or the quoted value
      // shows up here.
      EXPECT_EQ(describeProblem("f.csv", error), c.problem);
    }
  }
}

}  // namespace
}  // namespace musurvey

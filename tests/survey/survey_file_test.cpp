// The survey file: its bytes for a small data set, its numbers and texts, and how it reads back.
#include "survey/survey_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "evaluation/evaluate_run.h"
#include "evaluation/friction_levels.h"
#include "support/golden.h"
#include "survey/survey_data_set.h"
#include "survey/survey_forms.h"

namespace musurvey {
namespace {

constexpr CalendarDate christmasEve{12, 24, 2026};

// The survey of a file read for `musurvey evaluate`.
Survey toEvaluate(const std::string& text) {
  return surveyToEvaluate(readSurveyFile(text, SurveyUse::toEvaluate));
}

// Three runs of three 250-foot intervals from the threshold, with a name that needs quotes and
// code page 437 letters (0x90 is E with an acute accent, 0xF8 the degree sign).
struct SmallSurvey {
  SmallSurvey() {
    settings.airportName = "O'HARE, \"NORTH\" FIELD";
    settings.deviceName = "ML AVIATION MU-METER";
    settings.deviceNumber = 2;
    settings.averagingInterval = 250;
    data.runway = "09L";
    data.operatorNote =
        "CAF\x90 SIDE, 22\xF8"
        "C";
    data.speed = TestSpeed::forty;
    data.testType = TestType::multiple;
    selectLevels(settings.deviceNumber, data.speed, data);
    data.runCount = 3;
    data.runLabel[1] = "10'L";
    data.runLabel[2] = " C/L";
    data.runLabel[3] = "10'R";
    data.maxPointCount = 3;
    for (int p = 1; p <= 3; ++p) {
      data.intervalStart[p] = 250.0f * static_cast<float>(p - 1);
      data.intervalEnd[p] = data.intervalStart[p] + 250;
    }
    const float readings[3][3] = {{60, 41.5f, 44}, {0, 38, 100}, {-12, 52, 60}};
    for (int r = 1; r <= 3; ++r) {
      for (int p = 1; p <= 3; ++p) data.reading[r][p] = readings[r - 1][p - 1];
      evaluateRun(data, settings.averagingInterval, r);
    }
  }
  SessionSettings settings;
  TestDataSet data;
};

TEST(SurveyFile, BytesOfASmallDataSetMatchTheGoldenFile) {
  const SmallSurvey survey;
  const std::string text = surveyFileText(survey.settings, survey.data, christmasEve);
  EXPECT_EQ(text, testing::goldenBytes("survey/golden/small_survey.csv.golden", text));

  // The rows that say most, spelled out: the header, the first row, a gap, a wide reading.
  EXPECT_TRUE(text.starts_with(
      "airport,device,device_number,speed,interval_ft,maintenance_planning_level,minimum_level,"
      "date,runway,note,test_type,run,location,point,from_ft,to_ft,reading,average,flag\r\n"
      "\"O'HARE, \"\"NORTH\"\" FIELD\",ML AVIATION MU-METER,2,FORTY,250,52,42,2026-12-24,09L,"
      "\"CAF\xC3\x89 SIDE, 22\xC2\xB0"
      "C\",M,1,10'L,1,0,250,60,,*\r\n"))
      << text;
  // At 250-foot intervals the first point's average would be the lead-in reading of 1000
  // averaged in (530, 500, 494 here): the survey has no average of its own there.
  EXPECT_NE(text.find(",M,2,C/L,1,0,250,0,,\r\n"), std::string::npos);
  EXPECT_NE(text.find(",M,2,C/L,3,500,750,100,69,\r\n"), std::string::npos);
  EXPECT_NE(text.find(",M,3,10'R,1,0,250,-12,,"), std::string::npos);
  EXPECT_NE(text.find(",M,1,10'L,2,250,500,41.5,50.75,"), std::string::npos);
  // A header and one row per run and interval, every one ended by CR LF.
  std::size_t lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 1u + 3 * 3);
  EXPECT_TRUE(text.ends_with("\r\n"));
}

TEST(SurveyFile, ASingleRunHasNoLocation) {
  SmallSurvey survey;
  survey.data.testType = TestType::single;
  survey.data.runCount = 1;
  survey.data.runLabel[1] = std::string(singleRunLabel);
  const std::string text = surveyFileText(survey.settings, survey.data, christmasEve);
  EXPECT_NE(text.find(",S,1,,1,0,250,60,"), std::string::npos) << text;
}

TEST(SurveyFile, NumbersAreTheShortestTextThatReadsBackTheSameValue) {
  const std::pair<float, const char*> cases[] = {
      {41.5f, "41.5"},
      {50, "50"},
      {-12, "-12"},
      {0, "0"},
      {0.1f, "0.1"},
      {250, "250"},
      {44.25f, "44.25"},
      {1e-7f, "0.0000001"},
      {1e20f, "100000002004087734272"},
      {1234567.0f, "1234567"},
      {0.3f, "0.3"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(fileNumberText(value), text);

  std::mt19937 engine(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    float value;
    const std::uint32_t pattern = bits(engine);
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = fileNumberText(value);
    ASSERT_EQ(text.find_first_of("eE%"), std::string::npos) << text;
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    // One digit less would not do: the last digit is needed (or the text is a whole number).
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
      const std::string shorter = text.substr(0, text.size() - 1);
      float other = 0;
      std::from_chars(shorter.data(), shorter.data() + shorter.size(), other);
      ASSERT_NE(other, value) << text;
    }
  }
}

TEST(SurveyFile, ReadsBackTheDataSetItWasWrittenFrom) {
  const SmallSurvey written;
  const Survey read = toEvaluate(surveyFileText(written.settings, written.data, christmasEve));
  EXPECT_EQ(read.settings.airportName, written.settings.airportName);
  EXPECT_TRUE(read.airportGiven);
  EXPECT_EQ(read.settings.deviceName, written.settings.deviceName);
  EXPECT_EQ(read.settings.deviceNumber, 2);
  EXPECT_EQ(read.settings.averagingInterval, 250);
  ASSERT_TRUE(read.date);
  EXPECT_EQ(read.date->year, 2026);
  EXPECT_EQ(read.date->month, 12);
  EXPECT_EQ(read.date->day, 24);
  const TestDataSet& data = read.data;
  EXPECT_EQ(data.runway, "09L");
  EXPECT_EQ(data.operatorNote, written.data.operatorNote);  // code page 437 again
  EXPECT_EQ(speedWord(data.speed), "FORTY");
  EXPECT_EQ(testTypeLetter(data.testType), "M");
  EXPECT_EQ(data.maintenancePlanningLevel, 52);
  EXPECT_EQ(data.minimumLevel, 42);
  EXPECT_EQ(data.runCount, 3);
  EXPECT_EQ(data.maxPointCount, 3);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(data.runLabel[r], written.data.runLabel[r]);  // " C/L" padded again
    for (int p = 1; p <= 3; ++p) {
      EXPECT_EQ(data.reading[r][p], written.data.reading[r][p]);
      EXPECT_EQ(data.flag[r][p], Flag::none);  // worked out again, not read
    }
  }
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(data.intervalStart[p], written.data.intervalStart[p]);
    EXPECT_EQ(data.intervalEnd[p], written.data.intervalEnd[p]);
  }
}

TEST(SurveyFile, ReadsColumnsInAnyOrderWithOthersBesideThem) {
  // LF line ends, a byte order mark, no airport, note or date, an extra column, a run that
  // lacks a row (its reading is then not obtained).
  const std::string text =
      "\xEF\xBB\xBF"
      "reading,point,run,location,from_ft,to_ft,speed,interval_ft,device_number,test_type,runway,"
      "remark\n"
      "60,1,1,5'L,500,1000,SIXTY,500,6,M,27,first\n"
      "55.5,2,1,5'L,1000,1500,SIXTY,500,6,M,27,\n"
      " 48 ,1,2,5'R,500,1000,SIXTY,500,6,M,27,\"a, b\"\n";
  const Survey survey = toEvaluate(text);
  EXPECT_FALSE(survey.airportGiven);
  EXPECT_EQ(survey.settings.airportName, "");
  EXPECT_FALSE(survey.date);
  EXPECT_EQ(survey.settings.deviceName, "NORSEMETER RUNAR");
  EXPECT_EQ(survey.data.maintenancePlanningLevel, 42);  // device 6 at SIXTY
  EXPECT_EQ(survey.data.minimumLevel, 32);
  EXPECT_EQ(survey.data.operatorNote, "");
  EXPECT_EQ(survey.data.runCount, 2);
  EXPECT_EQ(survey.data.maxPointCount, 2);
  EXPECT_EQ(survey.data.runLabel[1], " 5'L");
  EXPECT_EQ(survey.data.runLabel[2], " 5'R");
  EXPECT_EQ(survey.data.reading[1][2], 55.5f);
  EXPECT_EQ(survey.data.reading[2][1], 48);
  EXPECT_EQ(survey.data.reading[2][2], 0);
  EXPECT_EQ(survey.data.intervalStart[2], 1000);
  EXPECT_EQ(survey.data.intervalEnd[2], 1500);
}

// Rows repeat the data set's fields; those that begin with the first row's bytes of them are read
// from there on, and must come out as a reading of the whole row would: the same survey, or the
// same problem on the same line.
TEST(SurveyFile, RowsThatRepeatTheFirstRowsStartReadAsWholeRows) {
  const std::string header =
      "airport,device,device_number,speed,interval_ft,date,runway,note,test_type,run,location,"
      "point,from_ft,to_ft,reading,flag\r\n";
  const std::string start =
      "\"O'HARE, \"\"N\"\"\",MU-METER,2,FORTY,500,2026-12-24,09L,\"WET, COLD\",M,";
  struct Case {
    const char* name;
    std::string rows;     // after the first, "<start>1,10'L,1,500,1000,60,"
    std::string problem;  // empty: read
  };
  const Case cases[] = {
      {"every row repeats it",
       start + "1,10'L,2,1000,1500,55,\r\n" + start + "2,C/L,1,500,1000,50,*", ""},
      {"a column the survey does not use differs",
       "\"O'HARE, \"\"N\"\"\",OTHER,2,FORTY,500,2026-12-24,09L,\"WET, COLD\",M,1,10'L,2,1000,"
       "1500,55,\r\n",
       ""},
      {"a field of the data set differs",
       start + "1,10'L,2,1000,1500,55,\r\n"
               "\"O'HARE, \"\"N\"\"\",MU-METER,2,FORTY,500,2026-12-24,09R,\"WET, COLD\",M,2,C/L,1,"
               "500,1000,50,\r\n",
       "line 4: runway \"09R\" differs from \"09L\" on line 2"},
      {"the row ends after it", start + "\r\n", "line 3: 10 fields where the header row has 16"},
      {"a row field is malformed", start + "1,10'L,2,1000,1500,5\"5,\r\n",
       "line 3: a quote inside a field that does not start with one"},
      {"a row field is wrong", start + "1,10'L,2,1000,1500,5O,\r\n",
       "line 3: reading \"5O\" is not a number"},
      {"too many fields after it", start + "1,10'L,2,1000,1500,55,,\r\n",
       "line 3: 17 fields where the header row has 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = header + start + "1,10'L,1,500,1000,60,\r\n" + c.rows;
    try {
      const Survey survey = toEvaluate(text);
      EXPECT_EQ(c.problem, "");
      EXPECT_EQ(survey.settings.airportName, "O'HARE, \"N\"");
      EXPECT_EQ(survey.data.operatorNote, "WET, COLD");
      EXPECT_EQ(survey.data.reading[1][1], 60);
    } catch (const SurveyFileError& error) {
      EXPECT_EQ("line " + std::to_string(error.line()) + ": " + error.what(), c.problem);
    }
  }
  // A field of the data set after a row's own columns is not part of the start, and is compared.
  const std::string later =
      "device_number,speed,interval_ft,test_type,run,location,point,from_ft,to_ft,reading,"
      "runway\n"
      "2,FORTY,500,M,1,10'L,1,500,1000,60,09L\n"
      "2,FORTY,500,M,1,10'L,2,1000,1500,60,09R\n";
  try {
    toEvaluate(later);
    ADD_FAILURE() << "no error";
  } catch (const SurveyFileError& error) {
    EXPECT_EQ(error.line(), 3);
    EXPECT_EQ(error.what(), std::string("runway \"09R\" differs from \"09L\" on line 2"));
  }
}

// A run's location and a point's distances are checked where they first stand; a later row may
// write them otherwise as long as they have the same value there, and only another value is
// refused, with the first row's value and line.
TEST(SurveyFile, ALaterRowMayWriteALocationOrDistanceOtherwiseWithTheSameValue) {
  const std::string header =
      "device_number,speed,interval_ft,runway,test_type,run,location,point,from_ft,to_ft,"
      "reading\r\n";
  const std::string first = "2,FORTY,500,09L,M,1,10'L,1,500,1000,45\r\n";
  struct Case {
    const char* name;
    std::string row;      // the third line, run 2 point 1 or run 1 point 2
    std::string problem;  // empty: read
  };
  const Case cases[] = {
      {"the same bytes", "2,FORTY,500,09L,M,2,C/L,1,500,1000,50", ""},
      {"the distances written otherwise", "2,FORTY,500,09L,M,2,C/L,1, 500,1000.0,50", ""},
      {"the location with blanks around it", "2,FORTY,500,09L,M,1, 10'L ,2,1000,1500,50", ""},
      {"another from", "2,FORTY,500,09L,M,2,C/L,1,500.5,1000,50",
       "line 3: from_ft \"500.5\" differs from \"500\" for point 1 on line 2"},
      {"the to in exponent form", "2,FORTY,500,09L,M,2,C/L,1,500,1e3,50", ""},
      {"another to", "2,FORTY,500,09L,M,2,C/L,1,500,999,50",
       "line 3: to_ft \"999\" differs from \"1000\" for point 1 on line 2"},
      {"another location", "2,FORTY,500,09L,M,1,10'R,2,1000,1500,50",
       "line 3: location \"10'R\" differs from \"10'L\" for run 1 on line 2"},
      {"no distances where the point first stands", "2,FORTY,500,09L,M,1,10'L,2,,,50",
       "line 3: from_ft \"\" is not a number"},
      {"an empty location where the run first stands", "2,FORTY,500,09L,M,2,,1,500,1000,50",
       "line 3: location is empty; every run of a multiple-pass test needs one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const Survey survey = toEvaluate(header + first + c.row + "\r\n");
      EXPECT_EQ(c.problem, "");
      EXPECT_EQ(survey.data.intervalStart[1], 500);
      EXPECT_EQ(survey.data.intervalEnd[1], 1000);
      EXPECT_EQ(survey.data.runLabel[1], "10'L");
    } catch (const SurveyFileError& error) {
      EXPECT_EQ("line " + std::to_string(error.line()) + ": " + error.what(), c.problem);
    }
  }
}

TEST(SurveyFile, ASingleRunGetsTheSingleRunLabel) {
  const std::string text =
      "device_number,speed,interval_ft,runway,test_type,run,location,point,from_ft,to_ft,"
      "reading\r\n"
      "2,FORTY,500,09L,S,1,,1,500,1000,45\r\n";
  const Survey survey = toEvaluate(text);
  EXPECT_EQ(survey.data.runCount, 1);
  EXPECT_EQ(survey.data.runLabel[1], singleRunLabel);
}

TEST(SurveyFile, ProblemsNameTheFileAndTheLine) {
  EXPECT_EQ(describeProblem("survey.csv", SurveyFileError(14, "reading \"5O\" is not a number")),
            "survey.csv:14: reading \"5O\" is not a number");
  EXPECT_EQ(describeProblem("survey.csv", SurveyFileError(0, "the file is empty")),
            "survey.csv: the file is empty");
}

}  // namespace
}  // namespace musurvey

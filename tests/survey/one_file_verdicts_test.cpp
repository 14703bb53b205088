// One survey file edited in the ways a hand or a spreadsheet edits it, given to the reader as
// `evaluate` uses it and as `history` and `compare` use it: the verdict of each use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/survey_texts.h"
#include "survey/survey_reader.h"

namespace musurvey {
namespace {

using testing::replacedAll;

// A multiple-pass survey of three runs of three points, as the program writes it.
std::string goodFile() {
  // The fields every row shares, up to the test type. The note holds a comma and is therefore
  // quoted.
  const std::string start =
      "KENNEDY INTERNATIONAL,ML AVIATION MU-METER,2,FORTY,500,52,42,2026-12-22,09L,\"DRY, 22 "
      "C\",M,";
  std::string text =
      "airport,device,device_number,speed,interval_ft,maintenance_planning_level,minimum_level,"
      "date,runway,note,test_type,run,location,point,from_ft,to_ft,reading,average,flag\r\n";
  for (const char* row :
       {"1,10'L,1,500,1000,60,60,", "1,10'L,2,1000,1500,50,50,!!", "1,10'L,3,1500,2000,40,40,!!",
        "2,C/L,1,500,1000,62,62,", "2,C/L,2,1000,1500,58,58,**", "2,C/L,3,1500,2000,44,44,**",
        "3,10'R,1,500,1000,70,70,", "3,10'R,2,1000,1500,66,66,", "3,10'R,3,1500,2000,61,61,**"}) {
    text += start + row + "\r\n";
  }
  return text;
}

// The file without the lines that hold `part`.
std::string withoutLines(const std::string& text, const std::string& part) {
  std::string kept;
  // Each line must end with CR LF, as those of goodFile do, because the search relies on finding
  // one. The + 2 keeps the line end with its line.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at) + 2;
    const std::string line = text.substr(at, end - at);
    if (line.find(part) == std::string::npos) kept += line;
    at = end;
  }
  return kept;
}

// Only SurveyFileError counts as a refusal; another exception passes through and fails the test.
bool reads(const std::string& bytes, SurveyUse use) {
  try {
    readSurveyFile(bytes, use);
    return true;
  } catch (const SurveyFileError&) {
    return false;
  }
}

TEST(OneFileVerdicts, EachUseJudgesAnEditedFileAsTheOtherDoesSaveWhatItNeeds) {
  struct Case {
    const char* edit;
    std::function<std::string(const std::string&)> edited;
    bool evaluateReads, historyReads;
  };
  // Only the file without levels, averages and flags divides the two uses: evaluate works these
  // out itself, while history and compare need them. The reading 3.5e38 is refused by both; it
  // lies above the largest float, about 3.4e38.
  const Case cases[] = {
      {"none", [](const std::string& t) { return t; }, true, true},
      {"run 2 removed", [](const std::string& t) { return withoutLines(t, ",M,2,C/L,"); }, false,
       false},
      {"point 2 removed", [](const std::string& t) { return withoutLines(t, ",2,1000,1500,"); },
       false, false},
      {"run 1's locations emptied", [](const std::string& t) { return replacedAll(t, "10'L", ""); },
       false, false},
      {"a tab before a location",
       [](const std::string& t) { return replacedAll(t, ",C/L,", ",\tC/L,"); }, false, false},
      {"a point given twice", [](const std::string& t) { return t + t.substr(t.find("\r\n") + 2); },
       false, false},
      {"a run given twice",
       [](const std::string& t) { return replacedAll(t, ",M,3,10'R,", ",M,2,C/L,"); }, false,
       false},
      {"a later row with another date",
       [](const std::string& t) {
         // The last date in the text belongs to the last row, so that row alone disagrees with the
         // others; 10 is the length of a date.
         const std::size_t last = t.rfind("2026-12-22");
         return t.substr(0, last) + "2026-12-23" + t.substr(last + 10);
       },
       false, false},
      {"a control byte in the runway",
       [](const std::string& t) { return replacedAll(t, "09L", "09\x01L"); }, false, false},
      {"a reading of +-5",
       [](const std::string& t) { return replacedAll(t, ",58,58,", ",+-5,58,"); }, false, false},
      {"CR-only line ends", [](const std::string& t) { return replacedAll(t, "\r\n", "\r"); }, true,
       true},
      {"a byte order mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }, true, true},
      {"no levels, averages or flags",
       [](const std::string& t) {
         // Column names and row values have to go together, here from 19 fields to 15, or the rows
         // would be refused for their field count instead.
         std::string text = replacedAll(t, ",maintenance_planning_level,minimum_level", "");
         text = replacedAll(text, ",52,42,", ",");
         text = replacedAll(text, ",average,flag\r\n", "\r\n");
         // Each ending is one row's average and flag. A row ending in 58,58,** keeps the first 58,
         // its reading.
         for (const char* end : {",60,\r\n", ",50,!!\r\n", ",40,!!\r\n", ",62,\r\n", ",58,**\r\n",
                                 ",44,**\r\n", ",70,\r\n", ",66,\r\n", ",61,**\r\n"}) {
           text = replacedAll(text, end, "\r\n");
         }
         return text;
       },
       true, false},
      {"a reading of 3.5e38",
       [](const std::string& t) { return replacedAll(t, ",58,58,", ",3.5e38,58,"); }, false, false},
      {"from_ft above to_ft",
       [](const std::string& t) { return replacedAll(t, ",1500,2000,", ",2500,2000,"); }, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    const std::string bytes = c.edited(goodFile());
    // The two sides must differ: "none" has to leave the file unchanged and every other edit has
    // to change it. An edit whose search text is no longer in goodFile gives false on both sides
    // and stops the test here, before its verdicts could mislead.
    ASSERT_NE(c.edit == std::string("none"), bytes != goodFile()) << "the edit changes the file";
    EXPECT_EQ(reads(bytes, SurveyUse::toEvaluate), c.evaluateReads) << "evaluate";
    EXPECT_EQ(reads(bytes, SurveyUse::evaluated), c.historyReads) << "history and compare";
  }
}

}  // namespace
}  // namespace musurvey

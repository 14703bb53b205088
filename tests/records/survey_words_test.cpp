// The texts of the survey's words where they cross a screen or a file.
#include "records/survey_words.h"

#include <gtest/gtest.h>

namespace musurvey {
namespace {

TEST(SurveyWords, EachWordReadsBackFromItsOwnTextAndFromNoOther) {
  for (TestType type : {TestType::single, TestType::multiple}) {
    EXPECT_EQ(testTypeOfLetter(testTypeLetter(type)), type);
  }
  for (TestSpeed speed : {TestSpeed::forty, TestSpeed::sixty}) {
    EXPECT_EQ(speedOfWord(speedWord(speed)), speed);
    EXPECT_EQ(speedOfLetter(speedLetter(speed)), speed);
  }
  for (Flag flag : {Flag::none, Flag::marginal, Flag::corrective, Flag::immediate}) {
    EXPECT_EQ(flagOfText(flagText(flag)), flag);
  }
  // Unset words have no text: nothing is printed or stored for them.
  EXPECT_EQ(testTypeLetter(TestType::unset), "");
  EXPECT_EQ(speedWord(TestSpeed::unset), "");
  EXPECT_EQ(speedLetter(TestSpeed::unset), "");
  // Only the exact texts: not lower case, not with blanks, not the other form.
  for (const char* text : {"", "s", "m", "S ", " M", "SM"}) {
    EXPECT_EQ(testTypeOfLetter(text), std::nullopt) << '"' << text << '"';
  }
  for (const char* text : {"", "forty", "SIXTY ", "F", "FORTYSIXTY"}) {
    EXPECT_EQ(speedOfWord(text), std::nullopt) << '"' << text << '"';
  }
  for (const char* text : {"", "f", "s", "F ", "FORTY", "M"}) {
    EXPECT_EQ(speedOfLetter(text), std::nullopt) << '"' << text << '"';
  }
  for (const char* text : {" ", "***", "* ", "!", "+"}) {
    EXPECT_EQ(flagOfText(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace musurvey

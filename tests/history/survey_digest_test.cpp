// The two hashes that tell the history which survey files hold the same values.
#include "history/survey_digest.h"

#include <gtest/gtest.h>

#include <string>

#include "support/survey_texts.h"

namespace musurvey {
namespace {

using testing::evaluatedHeader;
using testing::replacedAll;
const std::string& same = testing::twoRunsSame;
const std::string& twoRuns = testing::twoRunsSurvey;

SurveyDigest digestOf(const std::string& bytes) {
  return surveyDigest(readSurveyFile(bytes, SurveyUse::evaluated));
}

TEST(SurveyDigest, TheSameValuesHaveOneDigestAndAnyOtherValueChangesBothHashes) {
  const SurveyDigest one = digestOf(twoRuns);
  struct Change {
    std::string from, to;
    bool sameValues;
  };
  const Change changes[] = {
      // The same values written otherwise: LF line ends, blanks, another form of a number.
      {"\r\n", "\n", true},
      {",41.5,41.5,", ",41.50,4.15e1,", true},
      {",10'L,", ", 10'L ,", true},
      // Another value anywhere.
      {"1,10'L,2,500,1000,41.5,41.5,**", "1,10'L,2,500,1000,41.5,41.5,!!", false},
      {"2,C/L,2,500,1000,44,,*", "2,C/L,2,500,1000,44,44,*", false},
      {"2,C/L,2,500,1000,44,,*", "2,C/L,2,500,1000,45,,*", false},
      {"2,C/L,1,0,500,0,0,", "2,C/L,1,0,500,0,-0.001,", false},
      {"2026-12-24", "2026-12-23", false},
      {"C/L", "5'R", false},
      {",52,42,", ",52,41,", false},
      {"NORTH", "NORTHS", false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.to);
    const SurveyDigest other = digestOf(replacedAll(twoRuns, change.from, change.to));
    EXPECT_EQ(other.fingerprint == one.fingerprint, change.sameValues);
    EXPECT_EQ(other.check == one.check, change.sameValues);
  }
  // The rows in another order are another file.
  const std::string swapped = evaluatedHeader + same + "1,10'L,2,500,1000,41.5,41.5,**\r\n" +  //
                              same + "1,10'L,1,0,500,60,60,\r\n" +                             //
                              same + "2,C/L,1,0,500,0,0,\r\n" +                                //
                              same + "2,C/L,2,500,1000,44,,*\r\n";
  EXPECT_NE(digestOf(swapped).check, one.check);
}

}  // namespace
}  // namespace musurvey

// What a golden file's difference looks like: the lines that differ, made visible, and how to
// write the file anew.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace musurvey {
namespace {

using testing::matchesGolden;
using testing::matchesGoldenScreen;
using testing::ScreenDump;

// GTEST_SKIP in SetUp keeps the test body from running, so a test that compares altered text must
// use this fixture to stay out of update mode.
class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writing the golden files would overwrite them with the differences made here.
    if (std::getenv("MUSURVEY_UPDATE_GOLDEN") != nullptr)
      GTEST_SKIP() << "the golden files are being written";
  }
};

TEST_F(GoldenTest, ADifferentLineIsShownWithItsNumberAndItsCarriageReturns) {
  const std::string golden = "MIDWAY\r\n\r      500 -  1000    52\r\n";
  // Matching first proves that the file holds exactly these bytes, so the later difference comes
  // from the altered digit alone.
  EXPECT_TRUE(matchesGolden("support/golden/report_lines.golden", golden));
  const ::testing::AssertionResult result = matchesGolden(
      "support/golden/report_lines.golden", "MIDWAY\r\n\r      500 -  1000    5*\r\n");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("tests/support/golden/report_lines.golden"), std::string::npos) << message;
  EXPECT_NE(message.find("MUSURVEY_UPDATE_GOLDEN=1"), std::string::npos) << message;
  EXPECT_NE(message.find("line 2\n    expected: \"\\r      500 -  1000    52\\r\"\n"
                         "    actual:   \"\\r      500 -  1000    5*\\r\""),
            std::string::npos)
      << message;
  // A line that is equal on both sides must stay out of the message.
  EXPECT_EQ(message.find("line 1"), std::string::npos) << message;
}

TEST_F(GoldenTest, AScreenIsComparedByItsRowsAndItsCursor) {
  ScreenDump screen;
  screen.row = 14;
  screen.column = 12;
  // The array counts rows from 0 and the message counts them from 1, so index 7 is reported as row
  // 8.
  screen.rows[7] = "         PATH FOR FRICTION DATA - A:";  // row 8
  screen.rows[9] = "         ENTER THE PATH FOR FRICTION DATA.";
  screen.rows[10] = "         (E.G. A:, B:, C:\\MUDATA, ETC.)  (RETURN if correct)";
  screen.rows[13] = "         ?";
  EXPECT_TRUE(matchesGoldenScreen("settings/golden/data_path_a.screen", screen));

  // Cursor and row are changed together, to see that one difference does not hide the other.
  screen.column = 11;
  screen.rows[7] = "         PATH FOR FRICTION DATA - B:";
  const ::testing::AssertionResult result =
      matchesGoldenScreen("settings/golden/data_path_a.screen", screen);
  // ASSERT stops here on an unexpected match, as there would be no message worth searching.
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("cursor\n    expected: \"cursor 14,12\"\n    actual:   \"cursor 14,11\""),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("row 8\n    expected: \"         PATH FOR FRICTION DATA - A:\""),
            std::string::npos)
      << message;
}

// Relies on no file of this name being in the golden folder. The message must give the path with
// its tests/ prefix, which the call leaves out.
TEST_F(GoldenTest, AMissingFileIsNamed) {
  const ::testing::AssertionResult result = matchesGolden("support/golden/none.golden", "X");
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("tests/support/golden/none.golden is missing"),
            std::string::npos);
}

}  // namespace
}  // namespace musurvey

/*
 * Types distances from the centerline into enterRunLayout and checks the runs made from them. The
 * distances are sorted upwards into runOffset, and the labels then run from the largest on the
 * left, through the centerline if 0 was typed, to the largest on the right. An empty line ends the
 * list, and so does a sixth distance when one of the six is the centerline.
 */
#include "entry/run_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/entry_fixture.h"
#include "support/golden.h"

namespace musurvey {
namespace {

using testing::isScreen;
using testing::parseScreenDumps;
using testing::SessionFixture;

// Slot 0 is not a run, so the labels are taken from 1 up to runCount.
std::vector<std::string> labelsOf(const TestDataSet& data) {
  return {data.runLabel.begin() + 1, data.runLabel.begin() + 1 + data.runCount};
}

// A number that is not negative has a blank in front in its string form, so 5 gives " 5". Longer
// numbers lose their beginning: 100 gives "00" and 7.5 gives ".5".
TEST(RunLabelPart, LastTwoCharactersOfTheStringForm) {
  const struct {
    float distance;
    const char* part;
  } cases[] = {
      {15, "15"}, {5, " 5"}, {0, " 0"}, {100, "00"}, {7.5f, ".5"}, {1234, "34"}, {-5, "-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(runLabelPart(c.distance), c.part) << c.distance;
}

TEST(EnterRunLayout, LabelsFromTheFarLeftToTheFarRight) {
  // A distance makes two runs, except that one 0 makes a single centerline run. For 0, 0 and 10
  // that is 2 * 3 - 1 = 5 runs, the second 0 giving " 0'L" and " 0'R". Six distances with a 0 make
  // 11, the most there can be. A blank inside a number is skipped, so "5 0" is 50.
  const struct {
    const char* answers;
    std::vector<std::string> labels;
  } cases[] = {
      {"10\n0\n20\n\n", {"20'L", "10'L", " C/L", "10'R", "20'R"}},
      {"20\n10\n0\n\n", {"20'L", "10'L", " C/L", "10'R", "20'R"}},  // any order
      {"25\n5\n\n", {"25'L", " 5'L", " 5'R", "25'R"}},
      {"0\n\n", {" C/L"}},
      {"\n", {}},
      {"100\n\n", {"00'L", "00'R"}},
      {"7.5\n\n", {".5'L", ".5'R"}},
      {"0\n0\n10\n\n", {"10'L", " 0'L", " C/L", " 0'R", "10'R"}},
      {"FAR\n\n", {" C/L"}},  // not a number: the centerline
      {"5 0\n\n", {"50'L", "50'R"}},
      {"5\n10\n15\n20\n25\n\n",
       {"25'L", "20'L", "15'L", "10'L", " 5'L", " 5'R", "10'R", "15'R", "20'R", "25'R"}},
      {"0\n5\n10\n15\n20\n25\n",
       {"25'L", "20'L", "15'L", "10'L", " 5'L", " C/L", " 5'R", "10'R", "15'R", "20'R", "25'R"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    SessionFixture f(c.answers);
    enterRunLayout(f.session);
    EXPECT_EQ(labelsOf(f.session.data), c.labels);
  }
}

TEST(EnterRunLayout, DistancesAreSorted) {
  SessionFixture f("20\n 5\n10\n\n");
  enterRunLayout(f.session);
  const TestDataSet& data = f.session.data;
  EXPECT_EQ((std::vector<float>{data.runOffset[1], data.runOffset[2], data.runOffset[3]}),
            (std::vector<float>{5, 10, 20}));
}

TEST(EnterRunLayout, TheScreenAndItsAnswerRows) {
  SessionFixture f("10\n0\n\n");
  enterRunLayout(f.session);
  const auto dumps = parseScreenDumps(f.console.screens.str());
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(isScreen("run_layout", dumps[0]));
  EXPECT_TRUE(isScreen("run_layout_10_0", dumps[2]));
}

TEST(EnterRunLayout, SixDistancesWithoutCenterlineShowTheLimitAndStartAfresh) {
  // Six distances without a 0 would need 12 runs. "ANYTHING" only answers the limit screen and is
  // not a distance; 40 is the first distance of the new list.
  SessionFixture f("5\n10\n15\n20\n25\n30\nANYTHING\n40\n\n");
  enterRunLayout(f.session);
  EXPECT_EQ(labelsOf(f.session.data), (std::vector<std::string>{"40'L", "40'R"}));
  const auto dumps = parseScreenDumps(f.console.screens.str());
  ASSERT_EQ(dumps.size(), 9u);
  // The limit on a screen of its own, without the distances.
  EXPECT_TRUE(isScreen("run_layout_limit", dumps[6]));
  // The fresh start shows the texts again and none of the distances typed before.
  EXPECT_TRUE(isScreen("run_layout", dumps[7]));
}

TEST(EnterRunLayout, ADistanceBeyondSinglePrecisionIsAskedAgain) {
  SessionFixture f("1E39\n5\n\n");
  enterRunLayout(f.session);
  EXPECT_EQ(labelsOf(f.session.data), (std::vector<std::string>{" 5'L", " 5'R"}));
  // The refused 1E39 takes no place in the list, so 5 is the first distance.
  EXPECT_EQ(f.session.data.runOffset[1], 5);
  EXPECT_TRUE(isScreen("run_layout_overflow", testing::screenNow(f.session.console.screen())));
}

}  // namespace
}  // namespace musurvey

/*
 * Scripts the operator's answers as lines of text, lets enterIdentification read them, and
 * compares the stored data set and the screens with what is expected. The answers go in the order
 * runway, note, speed, start distance, test type. Dump i shows the screen while answer i, counted
 * from 0, is awaited, so a refused answer moves the later dumps on by one.
 */
#include "entry/identification.h"

#include <gtest/gtest.h>

#include <string>

#include "support/entry_fixture.h"
#include "support/golden.h"

namespace musurvey {
namespace {

using testing::isScreen;
using testing::parseScreenDumps;
using testing::SessionFixture;

struct IdentificationFixture : SessionFixture {
  explicit IdentificationFixture(const std::string& answers) : SessionFixture(answers) {
    // Device 2 at FORTY has the levels 52 and 42 that the first test expects; another number here
    // would change those results.
    session.settings.deviceNumber = 2;
    session.settings.averagingInterval = 500;
  }
  // Parses what has been printed up to the call, so it belongs after enterIdentification.
  std::vector<testing::ScreenDump> dumps() const { return parseScreenDumps(console.screens.str()); }
};

TEST(EnterIdentification, FiveScreensOfASinglePassTest) {
  IdentificationFixture f("09L\nNOTE, WITH \"COMMA\"\nF\n\nS\n");
  enterIdentification(f.session);
  const TestDataSet& data = f.session.data;
  EXPECT_EQ(data.runway, "09L");
  EXPECT_EQ(data.operatorNote, "NOTE, WITH \"COMMA\"");
  EXPECT_EQ(speedLetter(data.speed), "F");
  EXPECT_EQ(speedWord(data.speed), "FORTY");
  EXPECT_EQ(data.maintenancePlanningLevel, 52);
  EXPECT_EQ(data.minimumLevel, 42);
  EXPECT_EQ(data.intervalStart[1], 500);
  EXPECT_EQ(testTypeLetter(data.testType), "S");
  EXPECT_EQ(data.runCount, 1);
  EXPECT_EQ(data.runLabel[1], "       ");
  EXPECT_EQ(data.firstRun, 1);
  EXPECT_EQ(data.lastRun, 1);

  const auto dumps = f.dumps();
  ASSERT_EQ(dumps.size(), 5u);
  const char* const screens[] = {"runway", "operator_note", "test_speed", "start_point_forty",
                                 "test_type"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(isScreen(screens[i], dumps[i])) << "screen " << i;
}

TEST(EnterIdentification, ThePreviousRunwayIsOnlyAReminder) {
  IdentificationFixture f("\n\nF\n\nS\n");
  f.session.data.runway = "27R";
  enterIdentification(f.session);
  EXPECT_TRUE(isScreen("runway_after_27r", f.dumps()[0]));
  EXPECT_EQ(f.session.data.runway, "");
}

TEST(EnterIdentification, AWrongSpeedRedrawsTheScreenWithInvalidEntry) {
  IdentificationFixture f("\n\nf\nFORTY\nS\n\nS\n");
  enterIdentification(f.session);
  EXPECT_EQ(speedWord(f.session.data.speed), "SIXTY");
  EXPECT_EQ(speedLetter(f.session.data.speed), "S");
  const auto dumps = f.dumps();
  EXPECT_TRUE(isScreen("test_speed", dumps[2]));
  // Redrawn: the wrong answer is gone.
  for (int i : {3, 4}) EXPECT_TRUE(isScreen("test_speed_invalid", dumps[i])) << i;
  EXPECT_TRUE(isScreen("start_point_sixty", dumps[5]));
}

// RETURN alone takes 500 feet at F and 1000 at S. Otherwise the number at the front of the answer
// counts: "1200 FEET" gives 1200 and "FEET" gives 0. 1E39 is above the single-precision limit of
// about 3.4E38, so the distance is asked again and 600 is taken.
TEST(EnterIdentification, StartDistance) {
  const struct {
    const char* speed;
    const char* answer;
    float distance;
  } cases[] = {
      {"F", "", 500},   {"S", "", 1000},   {"F", "750", 750}, {"S", "1200 FEET", 1200},
      {"F", "FEET", 0}, {"F", "-50", -50}, {"S", "0", 0},     {"F", "1E39\n600", 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    IdentificationFixture f(std::string("\n\n") + c.speed + "\n" + c.answer + "\nS\n");
    enterIdentification(f.session);
    EXPECT_EQ(f.session.data.intervalStart[1], c.distance);
  }
}

TEST(EnterIdentification, ADistanceBeyondSinglePrecisionShowsOverflow) {
  IdentificationFixture f("\n\nF\n1E39\n600\nS\n");
  enterIdentification(f.session);
  const auto dumps = f.dumps();
  EXPECT_TRUE(isScreen("start_point_overflow", dumps[4]));
}

TEST(EnterIdentification, WrongTestTypesAreAskedAgainOnTheNextRow) {
  // s, X, SM, 1 and m are refused, so "M" is the answer awaited in dump 9. The "10" and the empty
  // line after it go to the run layout, where one distance off the centerline makes two runs.
  IdentificationFixture f("\n\nF\n\ns\nX\nSM\n1\nm\nM\n10\n\n");
  enterIdentification(f.session);
  const auto dumps = f.dumps();
  EXPECT_TRUE(isScreen("test_type_asked_again", dumps[9]));
  // "M" leads to the run layout.
  const TestDataSet& data = f.session.data;
  EXPECT_EQ(testTypeLetter(data.testType), "M");
  EXPECT_EQ(data.runCount, 2);
  EXPECT_EQ(data.runLabel[1], "10'L");
  EXPECT_EQ(data.runLabel[2], "10'R");
  EXPECT_EQ(data.firstRun, 1);
  EXPECT_EQ(data.lastRun, 2);
}

TEST(ApplyTestType, AMultiplePassTestWithoutDistancesHasNoRuns) {
  // The single empty line ends the layout at once. The last run then lies below the first, so a
  // loop from first to last has nothing to do.
  SessionFixture f("\n");
  f.session.data.testType = TestType::multiple;
  applyTestType(f.session);
  EXPECT_EQ(f.session.data.runCount, 0);
  EXPECT_EQ(f.session.data.firstRun, 1);
  EXPECT_EQ(f.session.data.lastRun, 0);
}

}  // namespace
}  // namespace musurvey

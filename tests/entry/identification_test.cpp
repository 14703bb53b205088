#include "entry/identification.h"

#include <gtest/gtest.h>

#include <string>

#include "support/entry_fixture.h"

namespace musurvey {
namespace {

using testing::parseScreenDumps;
using testing::SessionFixture;

struct IdentificationFixture : SessionFixture {
  explicit IdentificationFixture(const std::string& answers) : SessionFixture(answers) {
    session.settings.deviceNumber = 2;
    session.settings.averagingInterval = 500;
  }
  std::vector<testing::ScreenDump> dumps() const { return parseScreenDumps(console.screens.str()); }
};

TEST(EnterIdentification, FiveScreensOfASinglePassTest) {
  IdentificationFixture f("09L\nNOTE, WITH \"COMMA\"\nF\n\nS\n");
  enterIdentification(f.session);
  const TestDataSet& data = f.session.data;
  EXPECT_EQ(data.runway, "09L");
  EXPECT_EQ(data.operatorNote, "NOTE, WITH \"COMMA\"");
  EXPECT_EQ(data.speedLetter, "F");
  EXPECT_EQ(data.speedWord, "FORTY");
  EXPECT_EQ(data.maintenancePlanningLevel, 52);
  EXPECT_EQ(data.minimumLevel, 42);
  EXPECT_EQ(data.intervalStart[1], 500);
  EXPECT_EQ(data.testType, "S");
  EXPECT_EQ(data.runCount, 1);
  EXPECT_EQ(data.runLabel[1], "       ");
  EXPECT_EQ(data.firstRun, 1);
  EXPECT_EQ(data.lastRun, 1);

  const auto dumps = f.dumps();
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_EQ(dumps[0].line(15), std::string(19, ' ') + "ENTER THE NUMBER OF THE RUNWAY TESTED.");
  EXPECT_EQ(dumps[0].line(17), "");
  EXPECT_EQ(std::make_pair(dumps[0].row, dumps[0].column), std::make_pair(17, 30));
  EXPECT_EQ(dumps[1].line(15), std::string(19, ' ') + "ENTER OPERATOR'S NOTE.");
  EXPECT_EQ(std::make_pair(dumps[1].row, dumps[1].column), std::make_pair(17, 2));
  EXPECT_EQ(dumps[2].line(13), std::string(14, ' ') + "ENTER THE LETTER CODE FOR THE TEST SPEED");
  EXPECT_EQ(dumps[2].line(16), std::string(29, ' ') + "F - FORTY");
  EXPECT_EQ(dumps[2].line(18), std::string(29, ' ') + "S - SIXTY");
  EXPECT_EQ(dumps[2].line(19), "?");
  EXPECT_EQ(std::make_pair(dumps[2].row, dumps[2].column), std::make_pair(19, 3));
  EXPECT_EQ(
      dumps[3].line(15),
      std::string(9, ' ') + "ENTER THE DISTANCE IN FEET FROM RUNWAY THRESHOLD TO START POINT.");
  EXPECT_EQ(dumps[3].line(17), std::string(22, ' ') + "500  ?");
  EXPECT_EQ(std::make_pair(dumps[3].row, dumps[3].column), std::make_pair(17, 30));
  EXPECT_EQ(
      dumps[4].line(12),
      std::string(9, ' ') + "ENTER A LETTER CORRESPONDING TO THE TYPE OF TEST TO BE EVALUATED.");
  EXPECT_EQ(dumps[4].line(14), std::string(9, ' ') + "S - SINGLE PASS (ONE SIDE OF CENTERLINE)");
  EXPECT_EQ(dumps[4].line(16),
            std::string(9, ' ') + "M - MULTIPLE PASSES (BOTH SIDES OR GRID PATTERN)");
  EXPECT_EQ(std::make_pair(dumps[4].row, dumps[4].column), std::make_pair(17, 3));
}

TEST(EnterIdentification, ThePreviousRunwayIsOnlyAReminder) {
  IdentificationFixture f("\n\nF\n\nS\n");
  f.session.data.runway = "27R";
  enterIdentification(f.session);
  EXPECT_EQ(f.dumps()[0].line(17), std::string(29, ' ') + "27R");
  EXPECT_EQ(f.session.data.runway, "");
}

TEST(EnterIdentification, AWrongSpeedRedrawsTheScreenWithInvalidEntry) {
  IdentificationFixture f("\n\nf\nFORTY\nS\n\nS\n");
  enterIdentification(f.session);
  EXPECT_EQ(f.session.data.speedWord, "SIXTY");
  EXPECT_EQ(f.session.data.speedLetter, "S");
  const auto dumps = f.dumps();
  EXPECT_EQ(dumps[2].line(20), "");
  for (int i : {3, 4}) {
    EXPECT_EQ(dumps[i].line(19), "?") << i;  // the wrong answer is gone
    EXPECT_EQ(dumps[i].line(20), "INVALID ENTRY") << i;
    EXPECT_EQ(dumps[i].line(16), std::string(29, ' ') + "F - FORTY") << i;
    EXPECT_EQ(std::make_pair(dumps[i].row, dumps[i].column), std::make_pair(19, 3)) << i;
  }
  EXPECT_EQ(dumps[5].line(17), std::string(22, ' ') + "1000 ?");
}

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
  const testing::ScreenDump& screen = dumps[4];
  EXPECT_EQ(screen.line(17), std::string(22, ' ') + "500  ? 1E39");
  EXPECT_EQ(screen.line(19), "Overflow");
  EXPECT_EQ(screen.line(20), "Redo from start");
  EXPECT_EQ(std::make_pair(screen.row, screen.column), std::make_pair(21, 3));
}

TEST(EnterIdentification, WrongTestTypesAreAskedAgainOnTheNextRow) {
  IdentificationFixture f("\n\nF\n\ns\nX\nSM\n1\nm\nM\n10\n\n");
  enterIdentification(f.session);
  const auto dumps = f.dumps();
  const auto& lastAsk = dumps[9];
  EXPECT_EQ(lastAsk.line(17), "? s");
  EXPECT_EQ(lastAsk.line(18), "? X");
  EXPECT_EQ(lastAsk.line(19), "? SM");
  EXPECT_EQ(lastAsk.line(20), "? 1");
  EXPECT_EQ(lastAsk.line(21), "? m");
  EXPECT_EQ(lastAsk.line(22), "?");
  EXPECT_EQ(
      lastAsk.line(12),
      std::string(9, ' ') + "ENTER A LETTER CORRESPONDING TO THE TYPE OF TEST TO BE EVALUATED.");
  // "M" leads to the run layout.
  const TestDataSet& data = f.session.data;
  EXPECT_EQ(data.testType, "M");
  EXPECT_EQ(data.runCount, 2);
  EXPECT_EQ(data.runLabel[1], "10'L");
  EXPECT_EQ(data.runLabel[2], "10'R");
  EXPECT_EQ(data.firstRun, 1);
  EXPECT_EQ(data.lastRun, 2);
}

TEST(ApplyTestType, AMultiplePassTestWithoutDistancesHasNoRuns) {
  SessionFixture f("\n");
  f.session.data.testType = "M";
  applyTestType(f.session);
  EXPECT_EQ(f.session.data.runCount, 0);
  EXPECT_EQ(f.session.data.firstRun, 1);
  EXPECT_EQ(f.session.data.lastRun, 0);
}

}  // namespace
}  // namespace musurvey

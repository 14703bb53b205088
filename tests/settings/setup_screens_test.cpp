#include "settings/setup_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_dumps.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::ScreenDump;
using testing::SessionFixture;

std::string blanks(int count) {
  return std::string(count, ' ');
}

std::vector<ScreenDump> screensOf(const SessionFixture& s) {
  return testing::parseScreenDumps(s.console.screens.str());
}

TEST(EnterAirportName, FirstStartAsksAgainInPlaceUntilANameIsTyped) {
  SessionFixture s("\n\n  O'HARE, \"CHICAGO\"  \n");
  enterAirportName(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 3u);
  for (const ScreenDump& shown : screens) {
    EXPECT_EQ(shown.line(13), "");
    EXPECT_EQ(shown.line(15), blanks(19) + "ENTER THE AIRPORT NAME.");
    EXPECT_EQ(shown.row, 17);
    EXPECT_EQ(shown.column, 10);
  }
  EXPECT_EQ(s.session.settings.airportName, "  O'HARE, \"CHICAGO\"  ");
}

TEST(EnterAirportName, OffersTheCurrentName) {
  for (const auto& [answer, expected] : std::vector<std::pair<std::string, std::string>>{
           {"", "KENNEDY"}, {"LA GUARDIA", "LA GUARDIA"}, {" ", " "}}) {
    SessionFixture s(answer + "\n");
    s.session.settings.airportName = "KENNEDY";
    enterAirportName(s.session);
    const ScreenDump shown = screensOf(s).at(0);
    EXPECT_EQ(shown.line(13), blanks(9) + "AIRPORT:  KENNEDY");
    EXPECT_EQ(shown.line(15), blanks(19) + "ENTER THE AIRPORT NAME.  (RETURN if correct)");
    EXPECT_EQ(s.session.settings.airportName, expected) << answer;
  }
}

TEST(ChooseDevice, ShowsTheMenuAndTheStoredNameOfTheCurrentDevice) {
  SessionFixture s("\n");
  s.session.settings.deviceNumber = 4;
  s.session.settings.deviceName = "SAFEGATE FRICTION TESTER (SAAB)";
  chooseDevice(s.session);
  const ScreenDump shown = screensOf(s).at(0);
  EXPECT_EQ(shown.line(8),
            blanks(9) + "FRICTION MEASURING DEVICE - SAFEGATE FRICTION TESTER (SAAB)");
  const std::string question =
      blanks(4) + "ENTER THE NUMBER OF THE FRICTION MEASURING DEVICE USED.  (RETURN if correct)";
  EXPECT_EQ(shown.line(10), question);
  EXPECT_EQ(question.size(), 80u);
  EXPECT_EQ(shown.line(11), "");
  const std::vector<std::string> menu = {
      "1 - AIRPORT SURFACE FRICTION TESTER (SAAB)",
      "2 - ML AVIATION MU-METER",
      "3 - K. J. LAW RUNWAY FRICTION TESTER",
      "4 - AIRPORT TECHNOLOGY SAFEGATE FRICTION TESTER (SAAB)",
      "5 - FINDLAY, IRVINE, LTD. GRIPTESTER",
      "6 - NORSEMETER RUNAR",
      "7 - TATRA FRICTION TESTER",
      "8 - AIRPORT EQUIPMENT COMPANY SKIDDOMETER",
  };
  for (int row = 13; row <= 20; ++row) EXPECT_EQ(shown.line(row), blanks(9) + menu[row - 13]);
  EXPECT_EQ(shown.line(22), blanks(9) + "?");
  EXPECT_EQ(shown.row, 22);
  EXPECT_EQ(shown.column, 12);
  EXPECT_EQ(s.session.settings.deviceNumber, 4);
}

TEST(ChooseDevice, InvalidNumberReplacesTheCurrentOneAndIsAskedAgainSilently) {
  // After 2.5 RETURN no longer keeps device 3.
  SessionFixture s("2.5\n\n9\n-1\n0\n6\n");
  s.session.settings.deviceNumber = 3;
  s.session.settings.deviceName = "K. J. LAW RUNWAY FRICTION TESTER";
  chooseDevice(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 6u);
  for (const ScreenDump& shown : screens) {
    EXPECT_EQ(shown.row, 22);
    EXPECT_EQ(shown.column, 12);
    EXPECT_EQ(shown.line(8), screens[0].line(8));
    EXPECT_EQ(shown.text().find("INVALID"), std::string::npos);
  }
  EXPECT_EQ(s.session.settings.deviceNumber, 6);
  EXPECT_EQ(s.session.settings.deviceName, "K. J. LAW RUNWAY FRICTION TESTER");
}

TEST(ChooseDevice, FirstStartShowsNoCurrentValueAndReturnIsNoAnswer) {
  SessionFixture s("\n1\n");
  chooseDevice(s.session);
  const ScreenDump shown = screensOf(s).at(0);
  EXPECT_EQ(shown.line(8), "");
  EXPECT_EQ(shown.line(10), blanks(4) + "ENTER THE NUMBER OF THE FRICTION MEASURING DEVICE USED.");
  EXPECT_EQ(screensOf(s).size(), 2u);
  EXPECT_EQ(s.session.settings.deviceNumber, 1);
}

TEST(ChooseAveragingInterval, CodesAndTheCurrentInterval) {
  struct Case {
    float current;
    std::string answers;
    float expected;
    int invalidEntries;  // screens redrawn with "INVALID ENTRY"
  };
  const std::vector<Case> cases = {
      {0, "A\n", 250, 0},     {0, "  B  \n", 500, 0}, {500, "\n", 500, 0},
      {250, "B\n", 500, 0},   {0, "\nA\n", 250, 1},   {0, "a\nb\n250\nB\n", 500, 3},
      {300, "\nA\n", 250, 1}, {500, "C\n\n", 500, 1},
  };
  for (const Case& c : cases) {
    SessionFixture s(c.answers);
    s.session.settings.averagingInterval = c.current;
    chooseAveragingInterval(s.session);
    EXPECT_EQ(s.session.settings.averagingInterval, c.expected) << c.answers;
    const std::vector<ScreenDump> screens = screensOf(s);
    ASSERT_EQ(screens.size(), static_cast<std::size_t>(c.invalidEntries + 1)) << c.answers;
    for (std::size_t i = 0; i < screens.size(); ++i) {
      EXPECT_EQ(screens[i].line(22), i == 0 ? "" : blanks(9) + "INVALID ENTRY") << c.answers;
      EXPECT_EQ(screens[i].row, 20);
      EXPECT_EQ(screens[i].column, 12);
    }
  }
}

TEST(ChooseAveragingInterval, ScreenWithAndWithoutAValidCurrentInterval) {
  struct Case {
    float current;
    std::string currentLine;
    std::string question;
  };
  const std::string ask = blanks(9) + "ENTER THE FRICTION AVERAGING INTERVAL CODE.";
  const std::vector<Case> cases = {
      {0, "", ask},
      {500, blanks(9) + "FRICTION AVERAGING INTERVAL -  500", ask + "     (RETURN if correct)"},
      {300, blanks(9) + "FRICTION AVERAGING INTERVAL -  300", ask},
  };
  for (const Case& c : cases) {
    SessionFixture s("A\n");
    s.session.settings.averagingInterval = c.current;
    chooseAveragingInterval(s.session);
    const ScreenDump shown = screensOf(s).at(0);
    EXPECT_EQ(shown.line(8), c.currentLine);
    EXPECT_EQ(shown.line(10), c.question);
    EXPECT_EQ(shown.line(13), blanks(9) + "A  - 250'");
    EXPECT_EQ(shown.line(15), blanks(9) + "B  - 500'");
    EXPECT_EQ(shown.line(20), blanks(9) + "?");
  }
}

TEST(EnterPrinterPort, AcceptsAnyTextAndAsksAgainWhenEmpty) {
  SessionFixture s("\n1,2\nLPT2\n");
  enterPrinterPort(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0].line(13), "");
  EXPECT_EQ(screens[0].line(15), blanks(19) + "ENTER THE PRINTER PORT NUMBER");
  EXPECT_EQ(screens[0].row, 17);
  EXPECT_EQ(screens[0].column, 12);
  EXPECT_EQ(screens[1].row, 17);
  // The comma is refused by the text item rules before the screen sees an answer.
  EXPECT_NE(screens[2].text().find("Redo from start"), std::string::npos);
  EXPECT_EQ(s.session.settings.printerPort, "LPT2");
}

TEST(EnterPrinterPort, ShowsTheWholeCurrentText) {
  SessionFixture s("\n");
  s.session.settings.printerPort = "LPT2";
  enterPrinterPort(s.session);
  const ScreenDump shown = screensOf(s).at(0);
  EXPECT_EQ(shown.line(13), blanks(9) + "PRINTER PORT: LPTLPT2:");
  EXPECT_EQ(shown.line(15), blanks(19) + "ENTER THE PRINTER PORT NUMBER  (RETURN if correct)");
  EXPECT_EQ(s.session.settings.printerPort, "LPT2");
}

SessionSettings confirmedSettings() {
  return {"1", "KENNEDY", "OLD NAME", 4, "A:", 500, "LPT2"};
}

TEST(ConfirmSettings, ShowsEverySettingAndStoresTheDeviceName) {
  SessionFixture s("\n");
  s.session.settings = confirmedSettings();
  confirmSettings(s.session);
  const ScreenDump shown = screensOf(s).at(0);
  EXPECT_EQ(shown.line(10), blanks(9) + "AIRPORT -  KENNEDY");
  EXPECT_EQ(shown.line(12),
            blanks(9) + "FRICTION MEASURING DEVICE -  SAFEGATE FRICTION TESTER (SAAB)");
  EXPECT_EQ(shown.line(14), blanks(9) + "PATH FOR FRICTION DATA    -  A:");
  EXPECT_EQ(shown.line(16), blanks(9) + "FRICTION DATA AVERAGING INTERVAL -  500");
  EXPECT_EQ(shown.line(18), blanks(9) + "PRINTER ATTACHED TO LPT2:");
  EXPECT_EQ(shown.line(21), blanks(9) + "IS THIS INFORMATION CORRECT?  (N or RETURN)");
  EXPECT_EQ(shown.line(22), "?");
  EXPECT_EQ(shown.row, 22);
  EXPECT_EQ(shown.column, 3);
  EXPECT_EQ(s.session.settings.deviceName, "SAFEGATE FRICTION TESTER (SAAB)");
  EXPECT_EQ(s.session.settings.configuredFlag, "1");
}

TEST(ConfirmSettings, DeviceOutsideTheTableKeepsItsNameAndAnEmptyPortShowsNoDigit) {
  SessionFixture s("Y\n");
  s.session.settings = {"1", "X", "OWN DEVICE", 9, "A:", 300, ""};
  confirmSettings(s.session);
  const ScreenDump shown = screensOf(s).at(0);
  EXPECT_EQ(shown.line(12), blanks(9) + "FRICTION MEASURING DEVICE -  OWN DEVICE");
  EXPECT_EQ(shown.line(16), blanks(9) + "FRICTION DATA AVERAGING INTERVAL -  300");
  EXPECT_EQ(shown.line(18), blanks(9) + "PRINTER ATTACHED TO LPT:");
  EXPECT_EQ(s.session.settings.deviceName, "OWN DEVICE");
}

TEST(ConfirmSettings, LongAirportNameStartsOnTheNextRow) {
  for (int length : {60, 61}) {
    SessionFixture s("\n");
    s.session.settings = confirmedSettings();
    s.session.settings.airportName = std::string(length, 'N');
    confirmSettings(s.session);
    const ScreenDump shown = screensOf(s).at(0);
    if (length == 60) {
      EXPECT_EQ(shown.line(10), blanks(9) + "AIRPORT -  " + std::string(60, 'N'));
      EXPECT_EQ(shown.line(11), "");
    } else {
      EXPECT_EQ(shown.line(10), blanks(9) + "AIRPORT -");
      EXPECT_EQ(shown.line(11), std::string(61, 'N'));
    }
    EXPECT_EQ(shown.line(12).substr(9, 27), "FRICTION MEASURING DEVICE -");
  }
}

TEST(ConfirmSettings, AnyAnswerButYOrReturnRunsTheSetupScreensAgain) {
  // "y", then RETURN on each of the five setup screens, then acceptance.
  SessionFixture s("y\n\n\n\n\n\n\n");
  s.session.settings = confirmedSettings();
  confirmSettings(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_EQ(screens[1].line(13), blanks(9) + "AIRPORT:  KENNEDY");
  EXPECT_EQ(screens[2].line(8),
            blanks(9) + "FRICTION MEASURING DEVICE - SAFEGATE FRICTION TESTER (SAAB)");
  EXPECT_EQ(screens[3].line(8), blanks(9) + "FRICTION AVERAGING INTERVAL -  500");
  EXPECT_EQ(screens[4].line(13), blanks(9) + "PRINTER PORT: LPTLPT2:");
  EXPECT_EQ(screens[5].line(8), blanks(9) + "PATH FOR FRICTION DATA - A:");
  EXPECT_EQ(screens[6].line(10), screens[0].line(10));
  EXPECT_EQ(screens[6].line(12), screens[0].line(12));
  EXPECT_EQ(s.session.settings.configuredFlag, "0");
  EXPECT_EQ(s.session.counterFileName, "A:\\03079600.");
}

TEST(RunSetupScreens, MarksTheSettingsChangedAndEndsWithTheConfirmation) {
  SessionFixture s("KENNEDY\n2\nB\n1\nC:\\MUDATA\nN\n\n\n\n\n\n\n");
  s.session.settings.configuredFlag = "1";
  runSetupScreens(s.session);
  const SessionSettings& settings = s.session.settings;
  EXPECT_EQ(settings.configuredFlag, "0");
  EXPECT_EQ(settings.airportName, "KENNEDY");
  EXPECT_EQ(settings.deviceNumber, 2);
  EXPECT_EQ(settings.deviceName, "ML AVIATION MU-METER");
  EXPECT_EQ(settings.averagingInterval, 500);
  EXPECT_EQ(settings.printerPort, "1");
  EXPECT_EQ(settings.dataPath, "C:\\MUDATA");
  EXPECT_EQ(s.devices.directories.count("C:\\MUDATA"), 1u);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 12u);
  EXPECT_EQ(screens[5].line(21), blanks(9) + "IS THIS INFORMATION CORRECT?  (N or RETURN)");
  EXPECT_EQ(screens[11].line(21), screens[5].line(21));
}

}  // namespace
}  // namespace musurvey

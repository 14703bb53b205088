/*
 * Plays scripted answers into the setup screens and compares the screens shown and the settings
 * left behind. The screens run in a fixed order: airport, device, averaging interval, printer
 * port, data path, then the confirmation, and a rejected confirmation leads through all of them
 * again. RETURN keeps a current value that is valid. Each answer read leaves one screen dump, so
 * the number of dumps tells how often a question was asked.
 */
#include "settings/setup_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/data_path.h"
#include "support/golden.h"
#include "support/screen_dumps.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::ScreenDump;
using testing::SessionFixture;

std::string blanks(int count) {
  return std::string(count, ' ');
}

// The dumps accumulate over the whole session, so index 0 is the first question asked and the call
// belongs after the function under test.
std::vector<ScreenDump> screensOf(const SessionFixture& s) {
  return testing::parseScreenDumps(s.console.screens.str());
}

// The name is taken as a whole line: outer blanks, the comma and the quotes all stay in it, where
// a data path loses its outer blanks and a printer port may hold no comma. The three equal screens
// show that an empty answer brings no message.
TEST(EnterAirportName, FirstStartAsksAgainInPlaceUntilANameIsTyped) {
  SessionFixture s("\n\n  O'HARE, \"CHICAGO\"  \n");
  enterAirportName(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 3u);
  for (const ScreenDump& shown : screens)
    EXPECT_TRUE(isScreen("settings", "airport_first_start", shown));
  EXPECT_EQ(s.session.settings.airportName, "  O'HARE, \"CHICAGO\"  ");
}

// Only an empty line keeps the current name; a single blank counts as a typed name and replaces
// it.
TEST(EnterAirportName, OffersTheCurrentName) {
  for (const auto& [answer, expected] : std::vector<std::pair<std::string, std::string>>{
           {"", "KENNEDY"}, {"LA GUARDIA", "LA GUARDIA"}, {" ", " "}}) {
    SessionFixture s(answer + "\n");
    s.session.settings.airportName = "KENNEDY";
    enterAirportName(s.session);
    EXPECT_TRUE(isScreen("settings", "airport_kennedy", screensOf(s).at(0))) << answer;
    EXPECT_EQ(s.session.settings.airportName, expected) << answer;
  }
}

// A name from HEADER with a control byte is offered (its glyphs shown), but RETURN alone does not
// keep it: it is asked again in place until a name is typed.
TEST(EnterAirportName, ANameWithAControlByteIsShownButNotKept) {
  SessionFixture s("\n\nKENNEDY\n");
  s.session.settings.airportName = "KEN\x1b[2J";
  enterAirportName(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 3u);
  // The escape byte appears as its code page 437 glyph, a left arrow, instead of acting on the
  // screen.
  EXPECT_EQ(screens[0].line(13), "         AIRPORT:  KEN\u2190[2J");
  // The refused RETURNs do not clear the old name: it is still on offer at the third asking.
  EXPECT_EQ(screens[2].line(13), screens[0].line(13));
  EXPECT_EQ((screens[2].row), 17);
  EXPECT_EQ(s.session.settings.airportName, "KENNEDY");
}

TEST(ChooseDevice, ShowsTheMenuAndTheStoredNameOfTheCurrentDevice) {
  SessionFixture s("\n");
  s.session.settings.deviceNumber = 4;
  s.session.settings.deviceName = "SAFEGATE FRICTION TESTER (SAAB)";
  chooseDevice(s.session);
  const ScreenDump shown = screensOf(s).at(0);
  EXPECT_TRUE(isScreen("settings", "device_safegate", shown));
  // The question with its hint fills the row exactly.
  EXPECT_EQ(shown.line(10).size(), 80u);
  EXPECT_EQ(s.session.settings.deviceNumber, 4);
}

// The valid numbers are whole ones from 1 to 8. 2.5 overwrites the stored 3 before it is checked,
// so the RETURN after it finds no valid number to keep; 9, -1 and 0 fail too, and 6 ends the loop
// after six screens.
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
  // chooseDevice changes the number alone, so the name still belongs to device 3 here. The name is
  // brought into line with the number by confirmSettings.
  EXPECT_EQ(s.session.settings.deviceName, "K. J. LAW RUNWAY FRICTION TESTER");
}

TEST(ChooseDevice, FirstStartShowsNoCurrentValueAndReturnIsNoAnswer) {
  SessionFixture s("\n1\n");
  chooseDevice(s.session);
  EXPECT_TRUE(isScreen("settings", "device_first_start", screensOf(s).at(0)));
  EXPECT_EQ(screensOf(s).size(), 2u);
  EXPECT_EQ(s.session.settings.deviceNumber, 1);
}

// The codes are the capitals A for 250 and B for 500, with outer blanks ignored; "a", "b" and even
// "250" are invalid. RETURN is invalid too when the current interval is 0 or 300. In the last case
// "C" is refused but 500 stays current, so the RETURN after it keeps 500, whereas an invalid
// device number would have replaced the current one.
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
    // One screen for the first asking and one more for each invalid entry; the accepted answer
    // adds none.
    ASSERT_EQ(screens.size(), static_cast<std::size_t>(c.invalidEntries + 1)) << c.answers;
    for (std::size_t i = 0; i < screens.size(); ++i) {
      // The message shows from the second screen on, while the cursor returns to the same place
      // each time.
      EXPECT_EQ(screens[i].line(22), i == 0 ? "" : blanks(9) + "INVALID ENTRY") << c.answers;
      EXPECT_EQ(screens[i].row, 20);
      EXPECT_EQ(screens[i].column, 12);
    }
  }
}

// Only a valid current interval can be kept with RETURN.
TEST(ChooseAveragingInterval, ScreenWithAndWithoutAValidCurrentInterval) {
  // An interval such as 300 can come from a HEADER that was refused as not configured, because its
  // values stay in the settings.
  const std::pair<float, const char*> cases[] = {
      {0, "interval_first_start"}, {500, "interval_500"}, {300, "interval_300"}};
  for (const auto& [current, screen] : cases) {
    SessionFixture s("A\n");
    s.session.settings.averagingInterval = current;
    chooseAveragingInterval(s.session);
    EXPECT_TRUE(isScreen("settings", screen, screensOf(s).at(0)));
  }
}

// The two refusals differ: the empty answer brings the same screen again, the comma the redo
// screen.
TEST(EnterPrinterPort, AcceptsAnyTextAndAsksAgainWhenEmpty) {
  SessionFixture s("\n1,2\nLPT2\n");
  enterPrinterPort(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(isScreen("settings", "printer_port_first_start", screens[0]));
  EXPECT_TRUE(isScreen("settings", "printer_port_first_start", screens[1]));
  // The comma is refused by the text item rules before the screen sees an answer.
  EXPECT_TRUE(isScreen("settings", "printer_port_redo", screens[2]));
  EXPECT_EQ(s.session.settings.printerPort, "LPT2");
}

TEST(EnterPrinterPort, ShowsTheWholeCurrentText) {
  SessionFixture s("\n");
  s.session.settings.printerPort = "LPT2";
  enterPrinterPort(s.session);
  EXPECT_TRUE(isScreen("settings", "printer_port_lpt2", screensOf(s).at(0)));
  EXPECT_EQ(s.session.settings.printerPort, "LPT2");
}

// The values follow the field order of SessionSettings: configured, airport, device name, device
// number, path, interval, port. "OLD NAME" is not the table's name for device 4, so a test can see
// it being replaced.
SessionSettings confirmedSettings() {
  return {true, "KENNEDY", "OLD NAME", 4, "A:", 500, "LPT2"};
}

// Storing the table's name does not clear the configured flag, so accepting a file's settings does
// not cause HEADER to be written again.
TEST(ConfirmSettings, ShowsEverySettingAndStoresTheDeviceName) {
  SessionFixture s("\n");
  s.session.settings = confirmedSettings();
  confirmSettings(s.session);
  EXPECT_TRUE(isScreen("settings", "confirmation", screensOf(s).at(0)));
  EXPECT_EQ(s.session.settings.deviceName, "SAFEGATE FRICTION TESTER (SAAB)");
  EXPECT_TRUE(s.session.settings.configured);
}

// Device 9 has no name in the table to replace the stored one. Neither it nor the interval of 300
// is refused here: the screen shows the settings as they are.
TEST(ConfirmSettings, DeviceOutsideTheTableKeepsItsNameAndAnEmptyPortShowsNoDigit) {
  SessionFixture s("Y\n");
  s.session.settings = {true, "X", "OWN DEVICE", 9, "A:", 300, ""};
  confirmSettings(s.session);
  EXPECT_TRUE(isScreen("settings", "confirmation_own_device", screensOf(s).at(0)));
  EXPECT_EQ(s.session.settings.deviceName, "OWN DEVICE");
}

// A name of 60 characters still fits after "AIRPORT -  "; one of 61 is fitted on the next row.
TEST(ConfirmSettings, LongAirportNameStartsOnTheNextRow) {
  for (int length : {60, 61}) {
    SessionFixture s("\n");
    s.session.settings = confirmedSettings();
    s.session.settings.airportName = std::string(length, 'N');
    confirmSettings(s.session);
    EXPECT_TRUE(
        isScreen("settings", "confirmation_airport_" + std::to_string(length), screensOf(s).at(0)));
  }
}

// A lower-case "y" is a rejection, since only the capital or RETURN accepts.
TEST(ConfirmSettings, AnyAnswerButYOrReturnRunsTheSetupScreensAgain) {
  // "y", then RETURN on each of the five setup screens, then acceptance.
  SessionFixture s("y\n\n\n\n\n\n\n");
  s.session.settings = confirmedSettings();
  confirmSettings(s.session);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 7u);
  // The device screen already shows the table's name, as the first confirmation stored it in place
  // of "OLD NAME".
  const char* const shown[] = {"confirmation", "airport_kennedy",   "device_safegate",
                               "interval_500", "printer_port_lpt2", "data_path_a",
                               "confirmation"};
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(isScreen("settings", shown[i], screens[i])) << "screen " << i;
  // Running the setup screens clears the flag even when RETURN kept every value.
  EXPECT_FALSE(s.session.settings.configured);
  EXPECT_EQ(counterFileName(s.session.settings.dataPath, s.session.counterDay.value()),
            "A:\\03079600.");
}

// Twelve answers: five values, "N" at the confirmation, five RETURNs that keep those values, and a
// last RETURN that accepts. The confirmations are therefore screens 5 and 11, and they must be
// equal.
TEST(RunSetupScreens, MarksTheSettingsChangedAndEndsWithTheConfirmation) {
  SessionFixture s("KENNEDY\n2\nB\n1\nC:\\MUDATA\nN\n\n\n\n\n\n\n");
  s.session.settings.configured = true;
  runSetupScreens(s.session);
  const SessionSettings& settings = s.session.settings;
  EXPECT_FALSE(settings.configured);
  EXPECT_EQ(settings.airportName, "KENNEDY");
  EXPECT_EQ(settings.deviceNumber, 2);
  EXPECT_EQ(settings.deviceName, "ML AVIATION MU-METER");
  EXPECT_EQ(settings.averagingInterval, 500);
  EXPECT_EQ(settings.printerPort, "1");
  EXPECT_EQ(settings.dataPath, "C:\\MUDATA");
  // The second pass meets the directory made by the first and passes over it.
  EXPECT_EQ(s.devices.directories.count("C:\\MUDATA"), 1u);
  const std::vector<ScreenDump> screens = screensOf(s);
  ASSERT_EQ(screens.size(), 12u);
  EXPECT_TRUE(isScreen("settings", "confirmation_kennedy_mudata", screens[5]));
  EXPECT_TRUE(isScreen("settings", "confirmation_kennedy_mudata", screens[11]));
}

}  // namespace
}  // namespace musurvey

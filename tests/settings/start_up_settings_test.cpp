#include "settings/start_up_settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console_screen.h"
#include "platform/clock.h"
#include "platform/scripted_terminal.h"
#include "settings/data_path.h"
#include "support/fixed_clock.h"
#include "support/golden.h"
#include "support/memory_devices.h"
#include "support/screen_dumps.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::MemoryDevices;
using testing::ScreenDump;

// The settings steps of a start-up, on a session with the trap armed, as the program runs them
// first: the answers are those of the start-up (a last "N", the closing question's answer of
// earlier scripts, is dropped), and every one is taken.
std::vector<ScreenDump> runStartUp(MemoryDevices& devices, std::string answers) {
  if (answers.ends_with("N\n")) answers.resize(answers.size() - 2);
  std::istringstream input(answers);
  std::ostringstream output;
  ScriptedTerminal terminal(input, output);
  ConsoleScreen console(terminal);
  FixedClock clock(CalendarDate{3, 7, 1996});
  testing::ArmedSession armed(console, devices, clock);
  configureSettings(armed.session);
  EXPECT_EQ(input.peek(), std::char_traits<char>::eof()) << answers;
  std::vector<ScreenDump> screens = testing::parseScreenDumps(output.str());
  EXPECT_FALSE(screens.empty());
  return screens;
}

bool showsReturnHint(const ScreenDump& screen) {
  return screen.text().find("(RETURN if correct)") != std::string::npos;
}

const std::string kennedyFile =
    "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";

TEST(StartUp, FirstStartLeadsThroughSetupAndTheNextStartConfirms) {
  MemoryDevices devices;
  const std::vector<ScreenDump> first = runStartUp(devices, "KENNEDY\n2\nB\n1\nC:\\MUDATA\n\nN\n");
  ASSERT_GE(first.size(), 6u);
  EXPECT_TRUE(isScreen("settings", "airport_first_start", first[0]));
  for (int screen = 0; screen < 5; ++screen) EXPECT_FALSE(showsReturnHint(first[screen]));
  EXPECT_EQ(devices.files["HEADER"], kennedyFile);
  // Created on the path screen, met again after the confirmation and passed over.
  EXPECT_EQ(devices.namesOf(testing::DeviceOperation::createDirectory),
            (std::vector<std::string>{"C:\\MUDATA", "C:\\MUDATA"}));

  const std::vector<ScreenDump> second = runStartUp(devices, "\nN\n");
  EXPECT_TRUE(isScreen("settings", "confirmation_kennedy_mudata", second.at(0)));
  EXPECT_EQ(devices.files["HEADER"], kennedyFile);
}

TEST(StartUp, ConfirmedFileAcceptedIsLeftUntouched) {
  // A save would drop the eighth line and write the stored name of device 2.
  const std::string handMade =
      "1\r\nKENNEDY\r\nOWN NAME\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\nNOTE\r\n";
  for (const std::string accept : {"\n", "Y\n"}) {
    MemoryDevices devices;
    devices.files["HEADER"] = handMade;
    runStartUp(devices, accept + "N\n");
    EXPECT_EQ(devices.files["HEADER"], handMade) << accept;
  }
}

TEST(StartUp, RejectedConfirmationWithReturnEverywhereWritesTheFileAgain) {
  MemoryDevices devices;
  devices.files["HEADER"] =
      "1\r\nKENNEDY\r\nOWN NAME\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\nNOTE\r\n";
  const std::vector<ScreenDump> screens = runStartUp(devices, "N\n\n\n\n\n\n\nN\n");
  ASSERT_GE(screens.size(), 7u);
  for (int screen = 1; screen <= 5; ++screen) EXPECT_TRUE(showsReturnHint(screens[screen]));
  EXPECT_EQ(screens[6].line(10), screens[0].line(10));
  EXPECT_EQ(devices.files["HEADER"], kennedyFile);
}

// An interval of 1E+38 made the distances infinite and crashed the number forms; now the setup
// screens run with the file's values as current values, and the file is written anew.
TEST(StartUp, HugeIntervalInTheFileRunsTheSetupScreens) {
  MemoryDevices devices;
  devices.files["HEADER"] =
      "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 1E+38 \r\n1\r\n";
  const std::vector<ScreenDump> screens = runStartUp(devices, "\n\nB\n\n\n\nN\n");
  ASSERT_GE(screens.size(), 6u);
  EXPECT_TRUE(isScreen("settings", "airport_kennedy", screens[0]));
  EXPECT_TRUE(isScreen("settings", "interval_1e38", screens[2]));
  EXPECT_EQ(devices.files["HEADER"], kennedyFile);
}

TEST(StartUp, NamesWithCommasQuotesAndBlanksSurviveTheFile) {
  MemoryDevices devices;
  const std::string airport = "  O'HARE, \"CHICAGO\", IL";
  runStartUp(devices, airport + "\n5\nA\nLPT2\nA:\n\nN\n");
  EXPECT_EQ(devices.files["HEADER"], "1\r\n" + airport +
                                         "\r\nFINDLAY, IRVINE, LTD. GRIPTESTER\r\n 5 \r\nA:\r\n"
                                         " 250 \r\nLPT2\r\n");
  EXPECT_TRUE(devices.namesOf(testing::DeviceOperation::createDirectory).empty());

  EXPECT_TRUE(
      isScreen("settings", "confirmation_ohare_chicago", runStartUp(devices, "\nN\n").at(0)));
}

// The glyphs of a line feed and a carriage return typed into the airport name would have put a
// line end into HEADER, and the next start would have read a path and a port out of the name.
TEST(StartUp, LineEndsTypedAsGlyphsNeverReachTheFile) {
  MemoryDevices devices;
  runStartUp(devices, "KEN\u25D9NEDY\u266A\n2\nB\n1\nC:\\MUDATA\n\nN\n");
  EXPECT_EQ(devices.files["HEADER"], kennedyFile);
}

TEST(StartUp, SixtyOneCharacterAirportNameWrapsOnTheConfirmationScreen) {
  MemoryDevices devices;
  const std::string airport(61, 'W');
  const std::vector<ScreenDump> screens = runStartUp(devices, airport + "\n2\nB\n1\nA:\n\nN\n");
  EXPECT_TRUE(isScreen("settings", "confirmation_airport_61_mu_meter", screens.at(5)));
}

TEST(StartUp, PathThatFailsAfterTheConfirmationIsReenteredAndSaved) {
  MemoryDevices devices;
  const std::string missingParent =
      "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\GONE\\MUDATA\r\n 500 \r\n1\r\n";
  devices.files["HEADER"] = missingParent;
  const std::vector<ScreenDump> screens = runStartUp(devices, "\nC:\\MUDATA\nN\n");
  ASSERT_GE(screens.size(), 2u);
  EXPECT_TRUE(isScreen("settings", "path_reentry_gone", screens[1]));
  EXPECT_EQ(devices.files["HEADER"], kennedyFile);
}

TEST(StartUp, ConfirmedSettingsPrepareThePathOnceAfterTheConfirmation) {
  // configureSettings alone, on a session: the start-up steps without the data-set cycle.
  MemoryDevices devices;
  devices.files["HEADER"] = kennedyFile;
  std::istringstream input("\n");
  std::ostringstream output;
  ScriptedTerminal terminal(input, output);
  ConsoleScreen console(terminal);
  FixedClock clock(CalendarDate{3, 7, 1996});
  testing::ArmedSession armed(console, devices, clock);
  Session& session = armed.session;
  configureSettings(session);
  EXPECT_TRUE(session.settings.configured);
  EXPECT_EQ(counterFileName(session.settings.dataPath, session.counterDay.value()),
            "C:\\MUDATA\\03079600.");
  EXPECT_EQ(devices.namesOf(testing::DeviceOperation::createDirectory),
            std::vector<std::string>{"C:\\MUDATA"});
}

}  // namespace
}  // namespace musurvey

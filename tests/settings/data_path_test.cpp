/*
 * Runs the choice and creation of the data directory on a session with scripted answers, and
 * checks the counter file name formed from the chosen path and the session's counter day, which is
 * 7 March 1996 here. prepareDataPath takes the path already in the settings, while enterDataPath
 * asks for one first; both then try to create the directory. A creation that fails for want of a
 * usable path leads to a re-entry screen, which repeats until one works. Results are read from the
 * settings, the recorded creation calls and the screen dumps.
 */
#include "settings/data_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/screen_dumps.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::ScreenDump;
using testing::SessionFixture;

// The name is month, day, two-digit year, "00" and a dot, so {3, 7, 1996} gives 03 07 96 00. The
// backslash is put in whatever the path ends with: a path that already ends in one gets two, and
// an empty path gives a name in the root directory.
TEST(CounterFileName, IsPathDateDoubleZeroAndDot) {
  struct Case {
    std::string path;
    CalendarDate date;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"C:\\MUDATA", {3, 7, 1996}, "C:\\MUDATA\\03079600."},
      {"A:", {3, 7, 1996}, "A:\\03079600."},
      {"C:\\MUDATA\\", {3, 7, 1996}, "C:\\MUDATA\\\\03079600."},
      {"", {12, 31, 2005}, "\\12310500."},
      {"B:", {11, 1, 2024}, "B:\\11012400."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(counterFileName(c.path, c.date), c.expected) << c.path;
  }
}

struct PathFixture : SessionFixture {
  using SessionFixture::SessionFixture;

  // Parses everything dumped so far, so it is called after the function under test. Each answer
  // asked for leaves one dump.
  std::vector<ScreenDump> screens() const {
    return testing::parseScreenDumps(console.screens.str());
  }
  // The paths of the directories that the session tried to create.
  std::vector<std::string> attempts() const {
    return devices.namesOf(testing::DeviceOperation::createDirectory);
  }
};

// The exemption compares the whole text: a lower-case letter, a trailing blank or a directory
// behind the drive is enough to make the path go through creation.
TEST(PrepareDataPath, ExemptsExactlyTheTwoFloppyDrives) {
  struct Case {
    std::string path;
    std::vector<std::string> attempts;
  };
  const std::vector<Case> cases = {
      {"A:", {}},       {"B:", {}},
      {"a:", {"a:"}},   {"A:\\DATA", {"A:\\DATA"}},
      {"A: ", {"A: "}}, {"C:\\MUDATA", {"C:\\MUDATA"}},
  };
  for (const Case& c : cases) {
    PathFixture f("");
    f.session.settings.dataPath = c.path;
    // Starting from an empty screen, row 1 stays blank unless prepareDataPath writes a message
    // there.
    f.console.console.clearScreen();
    prepareDataPath(f.session);
    EXPECT_EQ(f.attempts(), c.attempts) << c.path;
    EXPECT_EQ(counterFileName(f.session.settings.dataPath, f.session.counterDay.value()),
              c.path + "\\03079600.")
        << c.path;
    // An existing drive root ("a:") is passed over without a word.
    EXPECT_EQ(f.console.console.screen().rowText(1), std::string(80, ' ')) << c.path;
  }
}

TEST(PrepareDataPath, ExistingDirectoryIsAcceptedWithoutAnyMessage) {
  PathFixture f("");
  f.devices.directories.insert("C:\\MUDATA");
  f.session.settings.dataPath = "C:\\MUDATA";
  f.console.console.clearScreen();

  prepareDataPath(f.session);

  for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.console.row(row), "") << row;
  EXPECT_EQ(counterFileName(f.session.settings.dataPath, f.session.counterDay.value()),
            "C:\\MUDATA\\03079600.");
  EXPECT_FALSE(f.trap.busy());
}

// With the runway in it (as once after a restart during a data set), the counter file's name
// could be that of an existing report, which would then be read and overwritten as a counter.
TEST(PrepareDataPath, TheRunwayOfTheDataSetInProgressIsNotInTheName) {
  PathFixture f("");
  f.session.settings.dataPath = "C:\\MUDATA";
  f.session.data.runway = "09L";
  prepareDataPath(f.session);
  EXPECT_EQ(counterFileName(f.session.settings.dataPath, f.session.counterDay.value()),
            "C:\\MUDATA\\03079600.");
}

// RETURN leaves the settings marked as configured, yet the directory is still created, since a
// kept path may no longer exist on the disk.
TEST(EnterDataPath, ShowsTheCurrentPathAndKeepsItOnReturn) {
  PathFixture f("\n");
  f.session.settings.dataPath = "C:\\MUDATA";
  f.session.settings.configured = true;

  enterDataPath(f.session);

  const std::vector<ScreenDump> screens = f.screens();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(isScreen("settings", "data_path_mudata", screens[0]));
  EXPECT_EQ(f.session.settings.dataPath, "C:\\MUDATA");
  EXPECT_TRUE(f.session.settings.configured);
  EXPECT_EQ(f.attempts(), std::vector<std::string>{"C:\\MUDATA"});
  EXPECT_EQ(counterFileName(f.session.settings.dataPath, f.session.counterDay.value()),
            "C:\\MUDATA\\03079600.");
}

TEST(EnterDataPath, TypedPathIsTakenAsATextItemAndMarksTheSettingsChanged) {
  PathFixture f("  C:\\SURVEY  \n");
  f.session.settings.configured = true;
  enterDataPath(f.session);
  EXPECT_TRUE(isScreen("settings", "data_path_first_start", f.screens().at(0)));
  EXPECT_EQ(f.session.settings.dataPath, "C:\\SURVEY");
  // saveConfiguration leaves HEADER alone while this flag is true, so a new path has to clear it
  // or it would not be saved.
  EXPECT_FALSE(f.session.settings.configured);
  EXPECT_EQ(f.devices.directories.count("C:\\SURVEY"), 1u);
}

// The parent C:\NOPE does not exist, so the first two attempts fail with the same path. Three
// answers give three screens and three attempts.
TEST(EnterDataPath, MissingParentLeadsToTheReentryScreenUntilAPathWorks) {
  // RETURN on the re-entry screen tries the same path again; then a usable path is typed.
  PathFixture f("C:\\NOPE\\DATA\n\nC:\\MUDATA\n");
  enterDataPath(f.session);

  const std::vector<ScreenDump> screens = f.screens();
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(isScreen("settings", "data_path_first_start", screens[0]));
  for (int shown : {1, 2})
    EXPECT_TRUE(isScreen("settings", "path_reentry_nope", screens[shown])) << shown;
  const std::vector<std::string> attempts = {"C:\\NOPE\\DATA", "C:\\NOPE\\DATA", "C:\\MUDATA"};
  EXPECT_EQ(f.attempts(), attempts);
  EXPECT_EQ(f.session.settings.dataPath, "C:\\MUDATA");
  // Two failed creations must not leave the trap occupied.
  EXPECT_FALSE(f.trap.busy());
  EXPECT_EQ(counterFileName(f.session.settings.dataPath, f.session.counterDay.value()),
            "C:\\MUDATA\\03079600.");
}

// Unlike the airport name, an empty path is not asked again in place: it is taken as the answer,
// and its creation fails.
TEST(EnterDataPath, EmptyPathGoesStraightToReentryWhereTheFloppyIsNotExemptAgain) {
  PathFixture f("\nA:\n");
  enterDataPath(f.session);

  const std::vector<ScreenDump> screens = f.screens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(isScreen("settings", "path_reentry_empty", screens[1]));
  // The repeated step is the creation itself, so "A:" is created (and, existing, passed over).
  EXPECT_EQ(f.attempts(), (std::vector<std::string>{"", "A:"}));
  EXPECT_EQ(f.session.settings.dataPath, "A:");
  EXPECT_EQ(counterFileName(f.session.settings.dataPath, f.session.counterDay.value()),
            "A:\\03079600.");
  EXPECT_FALSE(f.session.settings.configured);
}

}  // namespace
}  // namespace musurvey

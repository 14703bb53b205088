#include "settings/data_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scripted_session.h"

namespace musurvey {
namespace {

using testing::ScreenDump;
using testing::ScriptedSession;

TEST(CounterFileName, IsPathDateDoubleZeroDotAndRunway) {
  struct Case {
    std::string path;
    CalendarDate date;
    std::string runway;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"C:\\MUDATA", {3, 7, 1996}, "", "C:\\MUDATA\\03079600."},
      {"A:", {3, 7, 1996}, "", "A:\\03079600."},
      {"C:\\MUDATA\\", {3, 7, 1996}, "", "C:\\MUDATA\\\\03079600."},
      {"", {12, 31, 2005}, "", "\\12310500."},
      {"B:", {11, 1, 2024}, "09L", "B:\\11012400.09L"},
      // A runway never leads the name out of the data path.
      {"C:\\MUDATA", {3, 7, 1996}, "..\\..\\X", "C:\\MUDATA\\03079600.....X"},
      {"C:\\MUDATA", {3, 7, 1996}, "/ETC:9\x01", "C:\\MUDATA\\03079600.ETC9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(counterFileName(c.path, c.date, c.runway), c.expected) << c.path << " " << c.runway;
  }
}

// Devices that record the directories the system asks for, passing everything on.
class RecordingDevices : public Devices {
 public:
  explicit RecordingDevices(Devices& inner) : inner_(inner) {}
  std::vector<std::string> createdDirectories;

  InputFile openForReading(const std::string& name) override { return inner_.openForReading(name); }
  OutputFile& openForWriting(const std::string& name) override {
    return inner_.openForWriting(name);
  }
  void closeFile(OutputFile& file) override { inner_.closeFile(file); }
  void closeAllFiles() override { inner_.closeAllFiles(); }
  void deleteFile(const std::string& name) override { inner_.deleteFile(name); }
  void createDirectory(const std::string& path) override {
    createdDirectories.push_back(path);
    inner_.createDirectory(path);
  }
  PrinterPort& openPrinter(const std::string& name) override { return inner_.openPrinter(name); }
  void closePrinter() override { inner_.closePrinter(); }

 private:
  Devices& inner_;
};

TEST(PrepareDataPath, ExemptsExactlyTheTwoFloppyDrives) {
  struct Case {
    std::string path;
    bool creates;
    std::string directoryAfterwards;  // below the scratch directory, or empty
  };
  const std::vector<Case> cases = {
      {"A:", false, ""},
      {"B:", false, ""},
      {"a:", true, ""},
      {"A:\\DATA", true, "A/DATA"},
      {"C:\\MUDATA", true, "MUDATA"},
  };
  for (const Case& c : cases) {
    ScriptedSession s("");
    std::filesystem::create_directory(s.scratch.path() / "A");
    std::filesystem::create_directory(s.scratch.path() / "B");
    RecordingDevices recording(s.devices);
    Session session(s.console.console, recording, s.clock);
    session.settings.dataPath = c.path;

    prepareDataPath(session);

    const std::vector<std::string> expected =
        c.creates ? std::vector<std::string>{c.path} : std::vector<std::string>{};
    EXPECT_EQ(recording.createdDirectories, expected) << c.path;
    if (!c.directoryAfterwards.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(s.scratch.path() / c.directoryAfterwards))
          << c.path;
    }
    EXPECT_EQ(session.counterFileName, c.path + "\\03079600.") << c.path;
  }
}

TEST(PrepareDataPath, ExistingDirectoryIsAcceptedWithoutAnyMessage) {
  ScriptedSession s("");
  std::filesystem::create_directory(s.scratch.path() / "MUDATA");
  s.session.settings.dataPath = "C:\\MUDATA";
  s.console.console.clearScreen();

  prepareDataPath(s.session);

  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.console.row(row), "") << row;
  EXPECT_EQ(s.session.counterFileName, "C:\\MUDATA\\03079600.");
}

TEST(PrepareDataPath, RunwayOfTheDataSetInProgressEndsTheName) {
  ScriptedSession s("");
  s.session.settings.dataPath = "C:\\MUDATA";
  s.session.data.runway = "09L";
  prepareDataPath(s.session);
  EXPECT_EQ(s.session.counterFileName, "C:\\MUDATA\\03079600.09L");
}

TEST(EnterDataPath, ShowsTheCurrentPathAndKeepsItOnReturn) {
  ScriptedSession s("\n");
  s.session.settings.dataPath = "C:\\MUDATA";
  s.session.settings.configuredFlag = "1";

  enterDataPath(s.session);

  const std::vector<ScreenDump> screens = s.screens();
  ASSERT_EQ(screens.size(), 1u);
  const ScreenDump& shown = screens[0];
  EXPECT_EQ(shown.line(8), "         PATH FOR FRICTION DATA - C:\\MUDATA");
  EXPECT_EQ(shown.line(10), "         ENTER THE PATH FOR FRICTION DATA.");
  EXPECT_EQ(shown.line(11), "         (E.G. A:, B:, C:\\MUDATA, ETC.)  (RETURN if correct)");
  EXPECT_EQ(shown.line(14), "         ?");
  EXPECT_EQ(shown.row, 14);
  EXPECT_EQ(shown.column, 12);
  EXPECT_EQ(s.session.settings.dataPath, "C:\\MUDATA");
  EXPECT_EQ(s.session.settings.configuredFlag, "1");
  EXPECT_TRUE(std::filesystem::is_directory(s.scratch.path() / "MUDATA"));
  EXPECT_EQ(s.session.counterFileName, "C:\\MUDATA\\03079600.");
}

TEST(EnterDataPath, TypedPathIsTakenAsATextItemAndMarksTheSettingsChanged) {
  ScriptedSession s("  C:\\SURVEY  \n");
  s.session.settings.configuredFlag = "1";
  enterDataPath(s.session);
  EXPECT_EQ(s.screens().at(0).line(8), "");
  EXPECT_EQ(s.screens().at(0).line(11), "         (E.G. A:, B:, C:\\MUDATA, ETC.)");
  EXPECT_EQ(s.session.settings.dataPath, "C:\\SURVEY");
  EXPECT_EQ(s.session.settings.configuredFlag, "0");
  EXPECT_TRUE(std::filesystem::is_directory(s.scratch.path() / "SURVEY"));
}

TEST(EnterDataPath, MissingParentLeadsToTheReentryScreenUntilAPathWorks) {
  // RETURN on the re-entry screen tries the same path again; then a usable path is typed.
  ScriptedSession s("C:\\NOPE\\DATA\n\nC:\\MUDATA\n");
  enterDataPath(s.session);

  const std::vector<ScreenDump> screens = s.screens();
  ASSERT_EQ(screens.size(), 3u);
  for (int shown : {1, 2}) {
    const ScreenDump& reentry = screens[shown];
    EXPECT_EQ(reentry.line(1), "         UNABLE TO CREATE DIRECTORY") << shown;
    EXPECT_EQ(reentry.line(2), "") << shown;
    EXPECT_EQ(reentry.line(3), "         ENTER NEW PATH") << shown;
    EXPECT_EQ(reentry.line(8), "         PATH FOR FRICTION DATA - C:\\NOPE\\DATA") << shown;
    EXPECT_EQ(reentry.line(10), "         ENTER THE PATH FOR FRICTION DATA.") << shown;
    EXPECT_EQ(reentry.line(11), "         (E.G. A:, B:, C:\\MUDATA, ETC.)  (RETURN if correct)")
        << shown;
    EXPECT_EQ(reentry.row, 14) << shown;
    EXPECT_EQ(reentry.column, 12) << shown;
  }
  EXPECT_EQ(s.session.settings.dataPath, "C:\\MUDATA");
  EXPECT_FALSE(s.session.pathReentry);
  EXPECT_TRUE(std::filesystem::is_directory(s.scratch.path() / "MUDATA"));
  EXPECT_EQ(s.session.counterFileName, "C:\\MUDATA\\03079600.");
}

TEST(EnterDataPath, EmptyPathOnFirstStartGoesStraightToReentry) {
  ScriptedSession s("\nA:\n");
  std::filesystem::create_directory(s.scratch.path() / "A");
  enterDataPath(s.session);

  const std::vector<ScreenDump> screens = s.screens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1].line(1), "         UNABLE TO CREATE DIRECTORY");
  EXPECT_EQ(screens[1].line(8), "         PATH FOR FRICTION DATA -");
  EXPECT_EQ(screens[1].line(11), "         (E.G. A:, B:, C:\\MUDATA, ETC.)");
  // The repeated creation does not test the floppy exemption again: "A:" is created, which on
  // an existing drive is passed over.
  EXPECT_EQ(s.session.settings.dataPath, "A:");
  EXPECT_EQ(s.session.counterFileName, "A:\\03079600.");
  EXPECT_EQ(s.session.settings.configuredFlag, "0");
}

}  // namespace
}  // namespace musurvey

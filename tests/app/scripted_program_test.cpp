// The built program in scripted mode, on the host's files in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/program_run.h"
#include "support/screen_dumps.h"

namespace musurvey {
namespace {

using testing::ScratchDirectory;

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ScriptedProgram, FirstStartOneSurveyAndTheClosingQuestion) {
  ScratchDirectory dir;
  const std::string answers =
      "KENNEDY\n2\nB\n1\nC:\\MUDATA\n\n"            // setup and confirmation
      "09L\nDRY\nF\n\nS\n60\n50\n60\nX\nY\nN\nD\n"  // one single-run survey to disk
      "y\nYES\n\nN\n";                              // wrong answers, then the end
  const testing::ProgramResult result = testing::runMusurvey(dir.path(), answers);
  EXPECT_EQ(result.status, 0) << result.err;

  const auto screens = testing::parseScreenDumps(result.out);
  ASSERT_FALSE(screens.empty());
  const auto& last = screens.back();
  EXPECT_EQ(last.line(22), "    DO YOU WANT TO EVALUATE ANOTHER DATA SET?  (Y or N)");
  EXPECT_EQ(last.line(23), "? N");
  EXPECT_EQ(last.line(25), "");
  // The question was asked four times: y, YES and RETURN alone ask again.
  int asked = 0;
  for (const auto& screen : screens) {
    if (screen.row == 23 && screen.column == 3) ++asked;
  }
  EXPECT_EQ(asked, 4);

  EXPECT_EQ(fileBytes(dir.path() / "HEADER"),
            "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n");
  std::vector<std::string> reports;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "MUDATA")) {
    reports.push_back(entry.path().filename().string());
  }
  // The counter file, one report, its survey file and its document, nothing left beside them.
  ASSERT_EQ(reports.size(), 4u);
  for (const std::string& name : reports) {
    const std::string bytes = fileBytes(dir.path() / "MUDATA" / name);
    if (name.ends_with("00.")) {
      EXPECT_EQ(bytes, " 2 \r\n");
    } else if (name.ends_with(".csv")) {
      EXPECT_TRUE(name.ends_with("01.09L.csv")) << name;
      EXPECT_NE(bytes.find(",09L,DRY,S,1,,2,1000,1500,50,50,*\r\n"), std::string::npos) << bytes;
    } else if (name.ends_with(".pdf")) {
      EXPECT_TRUE(name.ends_with("01.09L.pdf")) << name;
      EXPECT_TRUE(bytes.starts_with("%PDF-")) << name;
    } else {
      EXPECT_TRUE(name.ends_with("01.09L")) << name;
      EXPECT_NE(bytes.find("RUNWAY 09L\r\n"), std::string::npos);
      // Standard error holds only the closing lines of what was saved, by host path.
      const std::string report = (dir.path() / "MUDATA" / name).string();
      EXPECT_EQ(result.err, "musurvey: saved the report " + report +
                                "\nmusurvey: saved the survey file " + report +
                                ".csv\nmusurvey: saved the survey document " + report + ".pdf\n");
    }
  }
}

TEST(ScriptedProgram, NextStartConfirmsAndInputEndingGivesStatus3) {
  ScratchDirectory dir;
  std::ofstream(dir.path() / "HEADER", std::ios::binary)
      << "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";
  const testing::ProgramResult result = testing::runMusurvey(dir.path(), "\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.err.find("input ended"), std::string::npos);
  const auto screens = testing::parseScreenDumps(result.out);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0].line(10), "         AIRPORT -  KENNEDY");
  EXPECT_EQ(screens[1].line(15), "                   ENTER THE NUMBER OF THE RUNWAY TESTED.");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "MUDATA"));
}

}  // namespace
}  // namespace musurvey

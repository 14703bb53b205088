// musurvey plot, run as the built program: the friction profile of a survey file in the format
// its output's extension names, and bad input answered as musurvey evaluate answers it, with
// nothing written.
#include "app/plot_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/environment_change.h"
#include "support/host_files.h"
#include "support/pdf_tools.h"
#include "support/png_image.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;

// A survey file of three runs of 250-foot intervals, as the interactive program writes them.
std::string smallSurvey() {
  return testing::readHostFile(fs::path(MUSURVEY_SOURCE_DIR) /
                               "tests/survey/golden/small_survey.csv.golden")
      .value_or("");
}

// The program in a scratch directory holding the survey file as "survey.csv", on Letter paper
// (the environment of this process, which the program inherits, is put back after).
struct PlotFixture {
  PlotFixture() { testing::writeHostFile(dir.path() / "survey.csv", smallSurvey()); }
  testing::ProgramResult run(const std::vector<std::string>& arguments) const {
    return testing::runMusurvey(dir.path(), "", arguments);
  }
  std::string file(const std::string& name) const {
    return testing::readHostFile(dir.path() / name).value_or("");
  }

  const testing::EnvironmentChange letter{{{"PAPERSIZE", "letter"}}};
  testing::ScratchDirectory dir;
};

TEST(PlotCommand, TheFormatFollowsTheExtensionOnAPageTurnedOnItsSide) {
  const PlotFixture f;
  for (const char* name : {"profile.pdf", "profile.svg", "profile.png", "PROFILE.PNG"}) {
    const testing::ProgramResult result = f.run({"plot", "survey.csv", "-o", name});
    EXPECT_EQ(result.status, 0) << name << ": " << result.err;
    EXPECT_EQ(result.out + result.err, "") << name;
  }
  const std::string pdf = f.file("profile.pdf");
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  const std::string info = testing::pdfInfo(pdf);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  792 x 612 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(testing::pdfLayoutPages(pdf).front().find("RUNWAY 09L"), std::string::npos);

  const std::string svg = f.file("profile.svg");
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 40);
  EXPECT_NE(svg.find("width=\"792pt\" height=\"612pt\""), std::string::npos) << svg.substr(0, 300);

  // 96 pixels to the inch.
  for (const char* name : {"profile.png", "PROFILE.PNG"}) {
    const testing::PngImage png(f.file(name));
    EXPECT_EQ(png.width(), 1056) << name;
    EXPECT_EQ(png.height(), 816) << name;
  }
}

TEST(PlotCommand, A4PaperWhenThePapersizeVariableSaysSo) {
  const PlotFixture f;
  const testing::EnvironmentChange a4{{{"PAPERSIZE", "a4"}}};
  ASSERT_EQ(f.run({"plot", "survey.csv", "-o", "profile.png"}).status, 0);
  const testing::PngImage png(f.file("profile.png"));
  EXPECT_EQ(png.width(), 1123);  // 297 mm at 96 pixels to the inch
  EXPECT_EQ(png.height(), 794);
}

TEST(PlotCommand, TheSurveyFileFromStandardInput) {
  const PlotFixture f;
  const testing::ProgramResult result =
      testing::runMusurvey(f.dir.path(), smallSurvey(), {"plot", "-", "-o", "profile.png"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(testing::PngImage(f.file("profile.png")).width(), 1056);
}

// Every survey file that evaluate refuses, plot refuses with the same words and status.
TEST(PlotCommand, BadInputGetsTheProblemAndStatusOfEvaluateAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file "survey.csv"
    int status;
  };
  std::string badReading = smallSurvey();
  badReading.replace(badReading.find(",60,,"), 5, ",6O,,");
  std::string noReadingColumn = smallSurvey();
  noReadingColumn.replace(noReadingColumn.find(",reading,"), 9, ",readings,");
  const Case cases[] = {
      {"a missing file", "", 66},
      {"a reading that is no number", badReading, 65},
      {"a missing column", noReadingColumn, 65},
      {"an empty file", "\n", 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ScratchDirectory dir;
    if (!c.file.empty()) testing::writeHostFile(dir.path() / "survey.csv", c.file);
    const testing::ProgramResult plot =
        testing::runMusurvey(dir.path(), "", {"plot", "survey.csv", "-o", "profile.png"});
    const testing::ProgramResult evaluate =
        testing::runMusurvey(dir.path(), "", {"evaluate", "survey.csv"});
    EXPECT_EQ(plot.status, c.status);
    EXPECT_EQ(plot.status, evaluate.status);
    EXPECT_EQ(plot.err, evaluate.err);
    EXPECT_TRUE(plot.err.starts_with("survey.csv")) << plot.err;
    EXPECT_EQ(plot.out, "");
    EXPECT_FALSE(fs::exists(dir.path() / "profile.png"));
  }
  // A directory in place of the file cannot be read either.
  const PlotFixture f;
  fs::create_directory(f.dir.path() / "folder.csv");
  const testing::ProgramResult folder = f.run({"plot", "folder.csv", "-o", "profile.png"});
  EXPECT_EQ(folder.status, 66);
  EXPECT_EQ(folder.err, f.run({"evaluate", "folder.csv"}).err);
}

TEST(PlotCommand, AnOutputThatCannotBeWrittenIsStatus73AndTheOldFileStays) {
  const PlotFixture f;
  const testing::ProgramResult missing =
      f.run({"plot", "survey.csv", "-o", "no/such/folder/profile.png"});
  EXPECT_EQ(missing.status, 73);
  EXPECT_EQ(missing.err, "no/such/folder/profile.png: cannot be written: Path not found\n");
  // A read-only file is never replaced.
  testing::writeHostFile(f.dir.path() / "kept.png", "an earlier chart");
  fs::permissions(f.dir.path() / "kept.png", fs::perms::owner_read);
  const testing::ProgramResult kept = f.run({"plot", "survey.csv", "-o", "kept.png"});
  EXPECT_EQ(kept.status, 73) << kept.err;
  EXPECT_EQ(f.file("kept.png"), "an earlier chart");
}

// The README's picture is what plot draws of the README's survey file, on Letter paper (within
// the pixels that fonts and cairo versions move).
TEST(PlotCommand, TheReadmePictureIsThePlotOfTheReadmeSurvey) {
  const PlotFixture f;
  const fs::path doc = fs::path(MUSURVEY_SOURCE_DIR) / "doc";
  const testing::ProgramResult result =
      f.run({"plot", (doc / "example-survey.csv").string(), "-o", "profile.png"});
  ASSERT_EQ(result.status, 0) << result.err;
  const testing::PngImage drawn(f.file("profile.png"));
  const testing::PngImage shown(testing::readHostFile(doc / "friction-profile.png").value_or(""));
  EXPECT_EQ(shown.width(), 1056);
  EXPECT_LT(testing::differingShare(drawn, shown, 64), 0.01);
}

}  // namespace
}  // namespace musurvey

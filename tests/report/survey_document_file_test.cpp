#include "report/survey_document_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "documents/documents.h"
#include "errors/error_numbers.h"
#include "errors/statements.h"
#include "errors/step_trap.h"
#include "report/disk_output.h"
#include "session/session.h"
#include "support/host_files.h"
#include "support/memory_devices.h"
#include "support/pdf_tools.h"
#include "support/program_run.h"
#include "support/report_data.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

const char* const reportName = "C:\\MUDATA\\03079601.09L";
const char* const documentName = "C:\\MUDATA\\03079601.09L.pdf";

// A session on in-memory files with the data path C:\MUDATA and the eleven-run survey of runway
// 28 (readings written with "%"), saved as report 01 of 03-07-1996 on runway 09L.
struct DocumentFixture : testing::SessionFixture {
  explicit DocumentFixture(const std::string& answers = "") : SessionFixture(answers) {
    testing::fillElevenRunSurvey(session);
    session.data.runway = "09L";
    session.settings.dataPath = "C:\\MUDATA";
  }
};

TEST(SurveyDocumentFile, BesideTheReportFileItShowsThatFilesLines) {
  DocumentFixture f;
  writeReportFile(f.session);
  ASSERT_EQ(f.devices.files.count(documentName), 1u);
  const std::string& document = f.devices.files.at(documentName);
  EXPECT_EQ(testing::pdfReportLines(document),
            testing::reportAsShown(f.devices.files.at(reportName)));
  const std::string chart = testing::pdfLayoutPages(document).back();
  for (const char* title : {"GREATER ROCHESTER INTERNATIONAL", "RUNWAY 09L", "03-07-1996"}) {
    EXPECT_NE(chart.find(title), std::string::npos) << title << "\n" << chart;
  }
}

TEST(SurveyDocumentFile, ADocumentOfTheNameTakesTheReportOnToTheNextSequence) {
  DocumentFixture f;
  f.devices.files[documentName] = "an earlier document";
  writeReportFile(f.session);
  EXPECT_EQ(f.devices.files.at(documentName), "an earlier document");
  EXPECT_EQ(f.devices.files.count(reportName), 0u);
  EXPECT_EQ(f.devices.files.count("C:\\MUDATA\\03079602.09L.pdf"), 1u);
}

int timesShown(const std::string& screens, const std::string& text) {
  int count = 0;
  for (std::size_t at = screens.find(text); at != std::string::npos;
       at = screens.find(text, at + 1)) {
    ++count;
  }
  return count;
}

// A document that cannot be drawn (here a font file that is no font; a damaged module, or a
// drawing that crashes in its process, is the same to the save) costs nothing else: the report and
// the survey file are saved, one notice says what could not be made, and the save is done. A
// failure once ended the save at the trap's fatal report with nothing saved.
TEST(SurveyDocumentFile, ADocumentThatCannotBeDrawnIsLeftOutWithOneNotice) {
  const testing::ScratchDirectory scratch;
  testing::writeHostFile(scratch.path() / "broken.ttf", "no font\n");
  DocumentFixture f("\n");  // the RETURN the notice waits for
  DocumentSetup setup = hostDocumentSetup();
  ASSERT_TRUE(setup.fonts.has_value()) << setup.unavailable;
  setup.fonts->mono = (scratch.path() / "broken.ttf").string();
  f.session.documents = setup;
  const SavedFiles saved = writeReportFile(f.session);
  EXPECT_EQ(testing::savedNames(saved),
            (std::vector<std::string>{reportName, std::string(reportName) + ".csv", ""}));
  EXPECT_EQ(f.devices.files.size(), 3u);  // with the counter
  EXPECT_EQ(f.devices.files.at("C:\\MUDATA\\03079600."), " 2 \r\n");
  const std::string screens = f.console.screens.str();
  EXPECT_EQ(timesShown(screens, "THE SURVEY DOCUMENT CANNOT BE DRAWN:"), 1) << screens;
  EXPECT_EQ(timesShown(screens, "read as a font"), 1) << screens;  // the reason, folded
  EXPECT_EQ(timesShown(screens, "THE REPORT AND THE SURVEY FILE ARE SAVED WITHOUT IT."), 1);

  // The next save is a save like any other: its report under the next number, and the notice
  // again, as its document cannot be drawn either.
  f.console.input.str("\n");
  f.console.input.clear();
  const SavedFiles next = writeReportFile(f.session);
  EXPECT_EQ(next.report, "C:\\MUDATA\\03079602.09L");
  EXPECT_EQ(timesShown(f.console.screens.str(), "THE SURVEY DOCUMENT CANNOT BE DRAWN:"), 2);
}

// A session that started without the fonts or the module (told once at its start) saves every
// report without its document, and says nothing more at the save.
TEST(SurveyDocumentFile, ASessionWithoutDocumentsSavesWithoutOneAndNoNotice) {
  DocumentFixture f;
  f.session.documents = DocumentSetup{letterPaper, std::nullopt, "the font is not installed"};
  const SavedFiles saved = writeReportFile(f.session);
  EXPECT_EQ(testing::savedNames(saved),
            (std::vector<std::string>{reportName, std::string(reportName) + ".csv", ""}));
  EXPECT_EQ(f.devices.files.count(documentName), 0u);
  EXPECT_EQ(timesShown(f.console.screens.str(), "CANNOT BE DRAWN"), 0);
}

}  // namespace
}  // namespace musurvey

#include "report/survey_document_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "errors/error_numbers.h"
#include "errors/statements.h"
#include "errors/step_trap.h"
#include "report/disk_output.h"
#include "session/session.h"
#include "support/environment_change.h"
#include "support/fatal_of.h"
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
  DocumentFixture() {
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

// The font folders of the environment pointed at one folder while it lives.
testing::EnvironmentChange::Entries fontFoldersIn(const std::string& folder) {
  return {{"XDG_DATA_HOME", folder}, {"XDG_DATA_DIRS", folder}, {"HOME", folder}};
}

// The fonts removed after start-up: the drawing fails as a step of its own, before any file of
// the save is committed, so no report, survey file, document or counter is written. Once the
// fonts are back, the save done again writes its report once, under the first number (a report
// was once left at each failure, and every retry wrote another one under the next number).
TEST(SurveyDocumentFile, ADocumentThatCannotBeDrawnLeavesNoFileAndARetryWritesOneReport) {
  testing::ScratchDirectory empty;
  std::optional<FatalSignal> fatal;
  DocumentFixture f;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const testing::EnvironmentChange noFonts(fontFoldersIn(empty.path().string()));
    fatal = testing::fatalOf([&] { writeReportFile(f.session); });
    ASSERT_TRUE(fatal.has_value());
    EXPECT_EQ(fatal->errorNumber, errnum::illegalFunctionCall);
    EXPECT_EQ(fatal->statement, stmt::drawSurveyDocument);
    EXPECT_TRUE(f.devices.files.empty()) << f.devices.files.begin()->first;
    f.trap.endFatalPath();
  }
  const SavedFiles saved = writeReportFile(f.session);
  EXPECT_EQ(testing::savedNames(saved),
            (std::vector<std::string>{reportName, std::string(reportName) + ".csv", documentName}));
  EXPECT_EQ(f.devices.files.size(), 4u);  // with the counter
  EXPECT_EQ(f.devices.files.at("C:\\MUDATA\\03079600."), " 2 \r\n");
  EXPECT_TRUE(f.devices.files.at(documentName).starts_with("%PDF"));
}

}  // namespace
}  // namespace musurvey

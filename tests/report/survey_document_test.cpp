/*
 * Draws survey documents as PDF in memory and reads them back through the PDF helpers to check
 * their lines, page sizes, chart texts and summary box. A fill function first puts a survey into a
 * SessionFixture; the disk report formed from it becomes the text pages, and the same settings and
 * data become the chart page that ends the document. Most documents share one set of host fonts,
 * while the test for independence from earlier drawings loads fonts of its own. The last two tests
 * check the messages for a font that is missing and for one that cannot be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../bench/full_data_set.h"
#include "documents/document_error.h"
#include "drawing/profile_files.h"
#include "drawing/report_lines.h"
#include "evaluation/evaluate_run.h"
#include "platform/font_files.h"
#include "report/report_writer.h"
#include "support/host_files.h"
#include "support/pdf_tools.h"
#include "support/program_run.h"
#include "support/report_data.h"
#include "support/session_fixture.h"
#include "survey/survey_data_set.h"

namespace musurvey {
namespace {

using testing::SessionFixture;

// The disk variant written to a file of the session's devices, as the disk output does.
std::string diskReport(SessionFixture& f) {
  OutputFile& file = f.devices.openForWriting("REPORT");
  writeReport(f.trap, {f.session.settings, f.session.data, f.clock.today()}, file,
              ReportVariant::disk);
  // The file is closed before its bytes are fetched. Some tests come here twice with one fixture,
  // so opening REPORT has to start it afresh; otherwise the second document would hold the report
  // twice.
  f.devices.closeFile(file);
  return f.devices.files.at("REPORT");
}

// The fonts are loaded at the first call and shared by later callers until the process ends. If
// loading throws, the static stays uninitialized and the next call tries again.
const DocumentFonts& hostFonts() {
  static const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
  return fonts;
}

// Report lines and chart come from one fixture and one clock, so both parts of the document show
// the same survey and date. The session must be filled before this call.
std::string documentOf(SessionFixture& f, PaperSize paper) {
  const EvaluatedSurvey survey{f.session.settings, f.session.data, dateText(f.clock.today())};
  return surveyDocumentPdf(reportPageLines(diskReport(f)), survey, paper, hostFonts());
}

// Evaluation comes last because the assignment replaces the whole data set, with whatever an
// earlier evaluation left in it. Runs are numbered from 1, and the interval passed to evaluateRun
// has to agree with averagingInterval, which the chart prints as "500-FOOT INTERVALS".
void fillLargestSurvey(Session& session) {
  session.settings.airportName = "KENNEDY INTERNATIONAL";
  session.settings.deviceName = "ML AVIATION MU-METER";
  session.settings.averagingInterval = 500;
  session.data = bench::fullDataSet();
  for (int r = 1; r <= session.data.runCount; ++r) evaluateRun(session.data, 500, r);
}

// Eleven runs with readings of 100 and more and below -9 (written with "%"), a long airport name
// and a note with code page 437 letters and signs, the note longer than any table row.
void fillLongNamesSurvey(Session& session) {
  testing::fillElevenRunSurvey(session);
  // The literal is split after the second \x90 because a hex escape takes in every hex digit that
  // follows: joined to "AL", it would be read as \x90A.
  session.settings.airportName =
      "A\x90ROPORT INTERNATIONAL DE MONTR\x90"
      "AL-MIRABEL, PISTE NORD \x01";
  session.settings.averagingInterval = 250;
  // Letters that are hex digits themselves are written as escapes after a code page character:
  // \x45 is E and \x43 is C. Typed plainly, they would become part of the escape before them.
  session.data.operatorNote =
      "NEIGE MOUILL\x90\x45 \xAB\" SUR 30 % DE LA SURFACE, TEMP\x90RATURE -2\xF8\x43, VENT 240/15, "
      "MESURES R\x90P\x90T\x90\x45S APR\x8AS D\x90NEIGEMENT \x84 14H30";
  // The first index is the run and the second the point, both counted from 1.
  session.data.reading[4][2] = 1234;
  session.data.reading[5][1] = -100;
}

struct DocumentCase {
  const char* name;
  std::function<void(Session&)> fill;
  PaperSize paper;
};

TEST(SurveyDocument, ReportPagesHoldEveryLineOfTheDiskReportAtItsColumns) {
  const DocumentCase cases[] = {
      {"largest data set on Letter", fillLargestSurvey, letterPaper},
      {"long names and % readings on A4", fillLongNamesSurvey, a4Paper},
  };
  for (const DocumentCase& c : cases) {
    SessionFixture f;
    c.fill(f.session);
    // documentOf forms the report again from the unchanged fixture, so both sides of the
    // comparison start from the same report text.
    const std::vector<std::string> expected = testing::reportAsShown(diskReport(f));
    EXPECT_EQ(testing::pdfReportLines(documentOf(f, c.paper)), expected) << c.name;
  }
}

TEST(SurveyDocument, ThePagesAreOfThePaperAndTheChartPageIsTurnedOnItsSide) {
  SessionFixture f;
  fillLargestSurvey(f.session);
  const std::string letterInfo = testing::pdfInfo(documentOf(f, letterPaper));
  // Two report pages and the chart make three. Letter is 8.5 by 11 inches, or 612 by 792 points at
  // 72 to the inch; A4 is 210 by 297 mm, where 210 / 25.4 * 72 gives 595.276. On page 3 width and
  // height change places.
  EXPECT_NE(letterInfo.find("Pages:           3\n"), std::string::npos) << letterInfo;
  EXPECT_NE(letterInfo.find("Page    1 size:  612 x 792 pts (letter)"), std::string::npos);
  EXPECT_NE(letterInfo.find("Page    2 size:  612 x 792 pts (letter)"), std::string::npos);
  EXPECT_NE(letterInfo.find("Page    3 size:  792 x 612 pts (letter)"), std::string::npos);
  const std::string a4Info = testing::pdfInfo(documentOf(f, a4Paper));
  EXPECT_NE(a4Info.find("Page    1 size:  595.276 x 841.89 pts (A4)"), std::string::npos) << a4Info;
  EXPECT_NE(a4Info.find("Page    2 size:  595.276 x 841.89 pts (A4)"), std::string::npos);
  EXPECT_NE(a4Info.find("Page    3 size:  841.89 x 595.276 pts (A4)"), std::string::npos);
}

TEST(SurveyDocument, TheChartPageIsTitledWithTheSurvey) {
  SessionFixture f;
  fillLargestSurvey(f.session);
  const std::string chart = testing::pdfLayoutPages(documentOf(f, letterPaper)).back();
  for (const char* text :
       {"KENNEDY INTERNATIONAL", "RUNWAY 28", "03-07-1996", "ML AVIATION MU-METER", "FORTY MPH",
        "500-FOOT INTERVALS", "MAINTENANCE PLANNING 52", "MINIMUM 42", "25'L", "C/L", "25'R"}) {
    EXPECT_NE(chart.find(text), std::string::npos) << text << "\n" << chart;
  }
}

// The walkthrough's survey, read from its survey file and evaluated.
void fillWalkthroughSurvey(Session& session) {
  const std::string bytes =
      testing::readHostFile(std::string(MUSURVEY_SOURCE_DIR) + "/doc/example-survey.csv")
          .value_or("");
  Survey survey = surveyToEvaluate(readSurveyFile(bytes, SurveyUse::toEvaluate));
  session.settings = survey.settings;
  session.data = survey.data;
  for (int r = 1; r <= session.data.runCount; ++r) evaluateRun(session.data, 500, r);
}

// The single run of 45, 38, 0 and 44.5 at the levels 52 and 42, evaluated: "**", "**", none, "*"
// (the report of `evaluate` shows the same).
void fillEvaluatedSingleRun(Session& session) {
  testing::fillSingleRunSurvey(session);
  session.settings.averagingInterval = 500;
  // The levels have to be in place before evaluateRun, which sets the flags that the summary adds
  // up.
  session.data.maintenancePlanningLevel = 52;
  session.data.minimumLevel = 42;
  evaluateRun(session.data, 500, 1);
}

struct SummaryCase {
  const char* name;
  std::function<void(Session&)> fill;
  const char* box;  // the text in the column right of the plot, below the legend
};

// The box stands right of the plot, at one place under the legend of the most runs: the page's
// right 138 points (on Letter on its side, the unit is one point), from 360 points down.
TEST(SurveyDocument, TheChartPageHoldsTheSurveysSummaryInABoxUnderTheLegend) {
  // In the single run, the figure in brackets is the average less the planning level: 45 - 52 =
  // -7.0. The reading of 0 counts as not obtained; it lowers no third and is not the lowest
  // average. Lengths are flagged intervals times 500 feet, so two "**" give 1000 FT and one "*"
  // gives 500 FT.
  const SummaryCase cases[] = {
      {"walkthrough", fillWalkthroughSurvey,
       "SURVEY SUMMARY PLANNING LEVEL 52 MINIMUM LEVEL 42 FIRST THIRD 61.0 (+9.0) MIDDLE THIRD "
       "48.3 (-3.7) LAST THIRD 49.5 (-2.5) LOWEST AVERAGE -12 FROM 2000 FT OUTSIDE 0 TO 99 2 "
       "READINGS !! IMMEDIATE 1500 FT "
       "** CORRECTIVE 0 FT * MARGINAL 0 FT"},
      {"single run", fillEvaluatedSingleRun,
       "SURVEY SUMMARY PLANNING LEVEL 52 MINIMUM LEVEL 42 FIRST THIRD 45.0 (-7.0) MIDDLE THIRD "
       "38.0 (-14.0) LAST THIRD 44.5 (-7.5) LOWEST AVERAGE 38 FROM 1000 FT !! IMMEDIATE 0 FT ** "
       "CORRECTIVE 1000 FT * MARGINAL 500 FT"},
      {"a third without readings",
       [](Session& session) {
         fillEvaluatedSingleRun(session);
         // The flag is cleared by hand because the evaluation has already run. Without that, the
         // marginal length would stay at 500 FT instead of falling to 0 FT.
         session.data.reading[1][4] = 0;
         session.data.flag[1][4] = Flag::none;
       },
       "SURVEY SUMMARY PLANNING LEVEL 52 MINIMUM LEVEL 42 FIRST THIRD 45.0 (-7.0) MIDDLE THIRD "
       "38.0 (-14.0) LAST THIRD NO READINGS LOWEST AVERAGE 38 FROM 1000 FT !! IMMEDIATE 0 FT ** "
       "CORRECTIVE 1000 FT * MARGINAL 0 FT"},
  };
  for (const SummaryCase& c : cases) {
    SessionFixture f;
    c.fill(f.session);
    const std::string document = documentOf(f, letterPaper);
    // The box reaches the page's right and lower edges: 654 + 138 = 792 and 360 + 252 = 612.
    EXPECT_EQ(testing::pdfTextInBox(document, 3, 654, 360, 138, 252), c.box) << c.name;
  }
}

// With eleven runs the legend is longest; the box still stands whole on the page below it.
TEST(SurveyDocument, TheSummaryBoxFitsUnderTheLegendOfElevenRuns) {
  SessionFixture f;
  testing::fillElevenRunSurvey(f.session);
  const std::string document = documentOf(f, letterPaper);
  const std::string column = testing::pdfTextInBox(document, 3, 654, 84, 138, 520);
  const std::size_t legendEnd = column.find("MARGINAL BAND");
  const std::size_t box = column.find("SURVEY SUMMARY");
  ASSERT_NE(legendEnd, std::string::npos) << column;
  ASSERT_NE(box, std::string::npos) << column;
  EXPECT_LT(legendEnd, box) << column;
  // The search starts at the box's title, so a match in the legend cannot count. This is the box's
  // last entry, so finding it shows that the box is not cut off at the bottom.
  EXPECT_NE(column.find("* MARGINAL", box), std::string::npos) << column;
}

// The profile drawn alone (`musurvey plot`) has no box.
TEST(SurveyDocument, OnlyTheDocumentHasTheSummaryBox) {
  SessionFixture f;
  fillWalkthroughSurvey(f.session);
  const EvaluatedSurvey survey{f.session.settings, f.session.data, "12-22-2026"};
  const std::string chart =
      testing::pdfLayoutPages(profileChartFile(ChartFormat::pdf, survey, letterPaper, hostFonts()))
          .front();
  EXPECT_EQ(chart.find("SURVEY SUMMARY"), std::string::npos);
  // Finding the legend proves that text was read from the page, so the missing summary above is
  // not just the result of an empty extraction.
  EXPECT_NE(chart.find("MARGINAL BAND"), std::string::npos);
}

TEST(SurveyDocument, TheSameSurveyGivesTheSameBytesDatedByItsReport) {
  SessionFixture f;
  fillLargestSurvey(f.session);
  const std::string first = documentOf(f, letterPaper);
  EXPECT_EQ(first, documentOf(f, letterPaper));
  const std::string info = testing::pdfInfo(first);
  // The date is the fixture clock's 03-07-1996 at midnight, not the time of drawing, which would
  // make the bytes differ from one run to the next.
  EXPECT_NE(info.find("CreationDate:    Thu Mar  7 00:00:00 1996"), std::string::npos) << info;
}

// As the program draws them: each document with fonts loaded for it, other documents and charts
// drawn between in the same process. Nothing that cairo or FreeType keep from one drawing to the
// next may reach the bytes.
TEST(SurveyDocument, TheBytesDependOnNothingDrawnBeforeInTheProcess) {
  const auto drawn = [](const std::function<void(Session&)>& fill, PaperSize paper) {
    SessionFixture f;
    fill(f.session);
    const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
    const EvaluatedSurvey survey{f.session.settings, f.session.data, dateText(f.clock.today())};
    return surveyDocumentPdf(reportPageLines(diskReport(f)), survey, paper, fonts);
  };
  // Both reference documents are drawn before the charts, and each is repeated after them. The
  // fonts of the block between are destroyed at its end, before the repeats load new ones.
  const std::string first = drawn(fillLargestSurvey, letterPaper);
  const std::string other = drawn(fillLongNamesSurvey, a4Paper);
  {
    SessionFixture f;
    fillLongNamesSurvey(f.session);
    const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
    const EvaluatedSurvey survey{f.session.settings, f.session.data, dateText(f.clock.today())};
    for (ChartFormat format : {ChartFormat::png, ChartFormat::svg, ChartFormat::pdf}) {
      EXPECT_FALSE(profileChartFile(format, survey, a4Paper, fonts).empty());
    }
  }
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PDF files, as EXPECT_EQ
  // would.
  EXPECT_TRUE(drawn(fillLargestSurvey, letterPaper) == first);
  EXPECT_TRUE(drawn(fillLongNamesSurvey, a4Paper) == other);
}

TEST(DocumentFonts, AMissingFontIsNamedWithItsPackageAndTheFoldersSearched) {
  testing::ScratchDirectory empty;
  const std::string folder = empty.path().string();
  try {
    locateDocumentFonts({folder + "/fonts", "/nowhere/fonts"});
    // Reached only if nothing was thrown; an exception of another type passes the handler and
    // fails the test as well.
    FAIL() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_EQ(std::string(error.what()),
              "the font DejaVu Sans Mono (DejaVuSansMono.ttf, Debian package fonts-dejavu-core) "
              "is not in " +
                  folder + "/fonts or /nowhere/fonts");
  }
}

TEST(DocumentFonts, AFileThatIsNoFontIsNamed) {
  testing::ScratchDirectory scratch;
  const std::string path = (scratch.path() / "DejaVuSansMono.ttf").string();
  testing::writeHostFile(path, "not a font");
  try {
    // One path serves for both fonts, so the message names the same file whichever font is loaded
    // first.
    const DocumentFonts fonts(DocumentFontFiles{path, path});
    FAIL() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_EQ(std::string(error.what()), "the font file " + path + " cannot be read as a font");
  }
}

}  // namespace
}  // namespace musurvey

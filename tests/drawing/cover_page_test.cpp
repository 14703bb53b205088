#include "drawing/cover_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/profile_files.h"
#include "support/chart_fixtures.h"
#include "support/evaluated_surveys.h"
#include "support/pdf_tools.h"
#include "support/png_image.h"

namespace musurvey {
namespace {

using testing::TypedRun;

struct Survey {
  SessionSettings settings;
  TestDataSet data;
};

Survey surveyOf(float interval, const std::vector<TypedRun>& runs) {
  Survey survey;
  survey.settings.airportName = "KENNEDY INTERNATIONAL";
  survey.settings.deviceName = "ML AVIATION MU-METER";
  survey.settings.deviceNumber = 2;
  survey.settings.averagingInterval = interval;
  survey.data = testing::evaluatedSurvey("09L", interval, 500, runs);
  survey.data.operatorNote = "DRY, 22 C";
  return survey;
}

// The survey document with a report of two lines: the first page is what these tests read.
std::string documentOf(const Survey& survey, PaperSize paper = letterPaper) {
  const EvaluatedSurvey evaluated{survey.settings, survey.data, "12-22-2026"};
  return surveyDocumentPdf({"     12-22-2026", "THE REPORT"}, evaluated, paper,
                           testing::hostFonts());
}

// The text of a page as pdftotext reads it, every run of blanks and line ends one blank: a
// sentence wrapped over lines of the right column reads on unbroken.
std::string pageText(const std::string& pdf, int page = 1) {
  return testing::pdfTextInBox(pdf, page, 0, 0, 2000, 2000);
}

// Each text, in the order given, on the page.
void expectInOrder(const std::string& page, const std::vector<std::string>& texts,
                   const char* name) {
  std::size_t from = 0;
  for (const std::string& text : texts) {
    const std::size_t at = page.find(text, from);
    EXPECT_NE(at, std::string::npos)
        << name << ": \"" << text << "\" not after offset " << from << " in\n"
        << page;
    if (at != std::string::npos) from = at + text.size();
  }
}

// 10'L gets "!!" on 1000 to 2500, C/L "*", "**", "**", "*", and 10'R one "*".
Survey everyFlagClass() {
  return surveyOf(
      500, {{"10'L", {60, 50, 40, 50, 60}}, {" C/L", {60, 44, 44, 60}}, {"10'R", {60, 50, 60}}});
}

struct PageCase {
  const char* name;
  Survey survey;
  std::vector<std::string> texts;  // in the order the page gives them
};

TEST(CoverPage, StatesTheSurveyItsLevelsWhatTheFlagsMeanAndWhatWasFound) {
  const PageCase cases[] = {
      {"every flag class",
       everyFlagClass(),
       {"Runway friction survey",
        "KENNEDY INTERNATIONAL, runway 09L, 12-22-2026",
        "Airport KENNEDY INTERNATIONAL",
        "Runway 09L",
        "Date 12-22-2026 (2026-12-22)",
        "Device ML AVIATION MU-METER (device 2)",
        "Speed 40 mph (FORTY)",
        "Interval a reading every 500 ft",
        "3 runs 10'L, 10 ft left of the centerline; C/L, on the centerline; 10'R, 10 ft right of "
        "the centerline",
        "Surveyed from 500 to 3000 ft from the threshold, 2,500 ft in 5 intervals",
        "Note DRY, 22 C",
        "Levels maintenance-planning level 52 Mu; minimum level 42 Mu",
        "!! immediate corrective action required: a 500-foot stretch averaging below the minimum "
        "level (42) between two 500-foot stretches that average below the maintenance-planning "
        "level (52), every reading of the 1,500 feet obtained.",
        "** corrective action required: a 500-foot stretch averaging below the minimum level "
        "(42), or below the maintenance-planning level (52) over 1,000 feet.",
        "* marginal, close monitoring required: a 500-foot stretch averaging at or above the "
        "minimum level (42) and below the maintenance-planning level (52), or 1,000 feet "
        "averaging less than 3 above the maintenance-planning level (below 55).",
        "0 reading not obtained: it carries no flag, and no stretch that holds it is judged.",
        "Flagged stretches, longest first (5)",
        "10'L 1,500 ft immediate corrective action (!!) from 1000 to 2500 ft",
        "C/L 1,000 ft corrective action (**) from 1000 to 2000 ft; 500 ft marginal (*) from 500 "
        "to 1000 ft; 500 ft marginal (*) from 2000 to 2500 ft",
        "10'R 500 ft marginal (*) from 1000 to 1500 ft",
        "Readings outside 0 to 99 (0) None: every reading lies within 0 to 99.",
        "First third 54.0 Mu, 2.0 above the maintenance-planning level",
        "Middle third 48.0 Mu, 4.0 below the maintenance-planning level",
        "Last third 56.7 Mu, 4.7 above the maintenance-planning level",
        "Lowest average 40 Mu over 500 ft, 10'L from 1500 to 2000 ft",
        "Flagged length 1,500 ft immediate corrective action (!!); 0 ft corrective action (**); "
        "500 ft marginal (*)",
        "Sign-off",
        "Surveyed by",
        "Name",
        "Signature",
        "Date (MM-DD-YYYY)",
        "Checked by"}},
      {"none flagged, a single run of 250-foot intervals",
       surveyOf(250, {{"       ", {60, 65, 58, 70, 66, 59}}}),
       {"Interval a reading every 250 ft", "1 run single test run",
        "Surveyed from 500 to 2000 ft from the threshold, 1,500 ft in 6 intervals",
        "Flagged stretches, longest first (0)", "No stretch is flagged in any run.",
        "Readings outside 0 to 99 (0)",
        "First third 62.5 Mu, 10.5 above the maintenance-planning level",
        "Middle third 64.0 Mu, 12.0 above the maintenance-planning level",
        "Last third 62.5 Mu, 10.5 above the maintenance-planning level",
        "Lowest average 61.5 Mu over 500 ft, from 750 to 1250 ft",
        "Flagged length 0 ft immediate corrective action (!!); 0 ft corrective action (**); 0 ft "
        "marginal (*)"}},
      {"readings outside 0 to 99",
       surveyOf(500, {{" C/L", {62, 58, 44, 100}}, {"10'R", {70, 66, 61, -12}}}),
       {"Readings outside 0 to 99 (2)", "C/L 100 at 2000 to 2500 ft", "10'R -12 at 2000 to 2500 ft",
        "Check them against the survey sheet: the evaluation takes them as typed; the report "
        "marks one of 100 or more, or of -10 or less, with %.",
        "Lowest average -12 Mu over 500 ft, 10'R from 2000 to 2500 ft, from a reading outside 0 "
        "to 99 (listed above)"}},
  };
  for (const PageCase& c : cases) {
    const std::string document = documentOf(c.survey);
    expectInOrder(pageText(document), c.texts, c.name);
    // The ISO form of the date stands once, beside the report's form.
    const std::string page = pageText(document);
    EXPECT_EQ(page.find("2026-12-22"), page.rfind("2026-12-22")) << c.name;
    // The report follows on a page of its own, as printed.
    EXPECT_EQ(pageText(document, 2), "12-22-2026 THE REPORT") << c.name;
  }
}

// Eleven runs of 48 intervals whose readings swing from flag to flag, with readings outside 0 to
// 99 in every run, a long airport name and a long note: more than one page could hold.
Survey crowdedSurvey() {
  std::vector<TypedRun> runs;
  const char* labels[] = {"30'L", "25'L", "20'L", "15'L", "10'L", " C/L",
                          "10'R", "15'R", "20'R", "25'R", "30'R"};
  const float pattern[] = {60, 30, 60, 60, 45, 70, 100, -12, 50, 50, 60, 0};
  for (int r = 0; r < 11; ++r) {
    TypedRun run{labels[r], {}};
    for (int p = 0; p < 48; ++p) run.readings.push_back(pattern[(p + r) % 12]);
    runs.push_back(run);
  }
  Survey survey = surveyOf(250, runs);
  survey.settings.airportName =
      "A\x90ROPORT INTERNATIONAL DE MONTR\x90"
      "AL-MIRABEL, PISTE NORD ET PISTE SUD DE L'EST";
  survey.data.operatorNote =
      "NEIGE MOUILL\x90\x45 SUR 30 % DE LA SURFACE, TEMP\x90RATURE -2\xF8\x43, VENT 240/15, "
      "MESURES R\x90P\x90T\x90\x45S APR\x8AS D\x90NEIGEMENT \x84 14H30";
  return survey;
}

TEST(CoverPage, ACrowdedSurveyStaysOnOnePageAndCountsWhatItCannotShow) {
  const std::string document = documentOf(crowdedSurvey());
  EXPECT_NE(testing::pdfInfo(document).find("Pages:           3\n"), std::string::npos);
  const std::string page = pageText(document);
  expectInOrder(
      page,
      {"AÉROPORT INTERNATIONAL DE MONTRÉAL-MIRABEL, PISTE NORD ET PISTE SUD DE L'EST",
       "TEMPÉRATURE -2°C", "Flagged stretches, longest first", "more",
       "The report that follows gives every reading and flag.", "Readings outside 0 to 99 (88)",
       "The report that follows gives every reading", "Summary", "Sign-off", "Checked by"},
      "crowded");
}

// Nothing of the first page is drawn in its margin, on either paper, for the crowded survey and
// for a short one; and each page has ink within its margins.
TEST(CoverPage, NoInkOutsideTheMargins) {
  const Survey surveys[] = {crowdedSurvey(), everyFlagClass()};
  for (const Survey& survey : surveys) {
    for (const PaperSize& paper : {letterPaper, a4Paper}) {
      SCOPED_TRACE(std::string(paper.name) + " " + survey.settings.airportName);
      // At 72 pixels to the inch a pixel is a point; a pixel that the margin's edge cuts is
      // inside.
      const testing::PngImage image(testing::pdfPagePng(documentOf(survey, paper), 1, 72));
      ASSERT_GT(image.width(), 0);
      const int low = static_cast<int>(coverMargin) - 1;
      const int right = image.width() - low;
      const int bottom = image.height() - low;
      int outside = 0;
      int inside = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const bool ink = testing::channelDistance(image.at(x, y), {255, 255, 255}) > 0;
          const bool inMargin = x < low || x >= right || y < low || y >= bottom;
          if (ink && inMargin) ++outside;
          if (ink && !inMargin) ++inside;
        }
      }
      EXPECT_EQ(outside, 0);
      EXPECT_GT(inside, 0);
    }
  }
}

}  // namespace
}  // namespace musurvey

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "charts/compare_chart.h"
#include "charts/compare_page.h"
#include "drawing/compare_files.h"
#include "drawing/marks_drawing.h"
#include "drawing/surface_drawing.h"
#include "history/history_text.h"
#include "support/chart_fixtures.h"
#include "support/pdf_tools.h"
#include "support/png_image.h"

namespace musurvey {
namespace {

using testing::channelDistance;
using testing::hostFonts;
using testing::imageOfMarks;
using testing::Pixel;
using testing::pixelOf;
using testing::PngImage;

// Two runs at four 500-foot points from 500 feet; 0 is a reading not obtained.
struct SurveyOnFile {
  SurveyIdentity identity;
  std::vector<SurveyRow> rows;
  std::array<std::string, runSlots> locations;
};

SurveyOnFile surveyOf(const CalendarDate& date, const double (&readings)[2][4]) {
  SurveyOnFile survey;
  survey.identity.airport = "KENNEDY INTERNATIONAL";
  survey.identity.runway = "09L";
  survey.identity.deviceNumber = 2;
  survey.identity.speed = TestSpeed::forty;
  survey.identity.intervalFt = 500;
  survey.identity.testType = TestType::multiple;
  survey.identity.maintenancePlanningLevel = 52;
  survey.identity.minimumLevel = 42;
  survey.identity.date = date;
  survey.locations[1] = "10'L";
  survey.locations[2] = "10'R";
  for (int run = 1; run <= 2; ++run) {
    for (int p = 1; p <= 4; ++p) {
      SurveyRow row;
      row.run = run;
      row.point = p;
      row.fromFt = 500.0 * p;
      row.toFt = row.fromFt + 500;
      row.reading = readings[run - 1][p - 1];
      if (row.reading != 0) row.average = row.reading;
      survey.rows.push_back(row);
    }
  }
  return survey;
}

// Before a rubber removal and after it: the worst of the two runs at each point is 40, 44, none
// and 30 before; 60, 58, 61 and none after.
SurveyComparison removal() {
  static const SurveyOnFile before = surveyOf({3, 1, 2026}, {{40, 50, 0, 45}, {48, 44, 0, 30}});
  static const SurveyOnFile after = surveyOf({4, 2, 2026}, {{60, 58, 61, 0}, {70, 66, 63, 0}});
  const auto compared = [](const SurveyOnFile& survey, const char* path) {
    return ComparedSurvey{survey.identity, survey.rows, survey.locations, path};
  };
  return compareSurveys(compared(before, "before.csv"), compared(after, "after.csv"));
}

constexpr double scale = 2;

// The worst run of each survey at each point stands at its reading, each survey in its own
// colour; a point where a survey has no reading has no mark of it.
TEST(CompareDrawing, TheChartShowsTheWorstRunOfEachSurveyAtEveryPoint) {
  const SurveyComparison comparison = removal();
  const CompareChartLayout layout = compareChartLayout(comparison, 600, 300);
  const PngImage image = imageOfMarks(compareChart(comparison, 600, 300), scale);
  struct Expected {
    int point;
    std::optional<double> before, after;
  };
  const Expected points[] = {
      {1, 40, 60}, {2, 44, 58}, {3, std::nullopt, 61}, {4, 30, std::nullopt}};
  const auto shownAt = [&](double feet, double mu) {
    return image.at(static_cast<int>(std::lround(layout.x(feet) * scale)),
                    static_cast<int>(std::lround(layout.y(mu) * scale)));
  };
  for (const Expected& point : points) {
    const double feet = 500.0 * point.point + 250;
    struct Side {
      const char* name;
      std::optional<double> reading;
      Rgb colour;
    };
    for (const Side& side : {Side{"before", point.before, chart_colours::compareBefore},
                             Side{"after", point.after, chart_colours::compareAfter}}) {
      if (!side.reading) continue;
      EXPECT_LE(channelDistance(shownAt(feet, *side.reading), pixelOf(side.colour)), 30)
          << side.name << ", point " << point.point;
    }
  }
  // Before has no reading at point 3: its line is broken there, not drawn from 44 to 30 (it
  // would cross the middle of point 3 at 37) nor down to 0.
  for (double mu : {37.0, 0.5}) {
    EXPECT_GT(channelDistance(shownAt(1750, mu), pixelOf(chart_colours::compareBefore)), 60) << mu;
  }
}

TEST(CompareDrawing, ThePdfHasTheChartPageThenTheComparisonsText) {
  const SurveyComparison comparison = removal();
  const std::string pdf = comparisonDrawing(ChartFormat::pdf, comparison, letterPaper, hostFonts());
  const std::string info = testing::pdfInfo(pdf);
  EXPECT_NE(info.find("Page    1 size:  792 x 612 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  612 x 792 pts (letter)"), std::string::npos) << info;
  const std::vector<std::string> pages = testing::pdfLayoutPages(pdf);
  ASSERT_GE(pages.size(), 2u);
  for (const char* text : {"RUNWAY 09L", "2026-03-01 AND 2026-04-02", "BEFORE 2026-03-01",
                           "AFTER 2026-04-02", "THE WORST RUN AT EVERY POINT"}) {
    EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
  }
  // The text as the text output gives it, its first line on the first page of text.
  const std::string text = comparisonText(comparison);
  const std::string firstLine = text.substr(0, text.find('\n'));
  EXPECT_NE(pages[1].find(firstLine.substr(0, 20)), std::string::npos) << pages[1];
}

TEST(CompareDrawing, TheWebPageHoldsTheChartAsSvgAndTheTextEscaped) {
  const SurveyComparison comparison = removal();
  const std::string html = comparisonHtml(comparison);
  EXPECT_NE(html.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"compare-chart\""),
            std::string::npos);
  EXPECT_NE(html.find(">THE WORST RUN AT EVERY POINT, BEFORE AND AFTER</text>"), std::string::npos);
  EXPECT_NE(html.find("<pre>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  std::size_t http = 0;
  for (std::size_t at = html.find("http:"); at != std::string::npos;
       at = html.find("http:", at + 1)) {
    ++http;
  }
  EXPECT_EQ(http, 1u) << "the SVG namespace only";
}

}  // namespace
}  // namespace musurvey

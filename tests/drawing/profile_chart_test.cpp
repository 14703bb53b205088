#include "drawing/profile_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/profile_files.h"
#include "evaluation/evaluate_run.h"
#include "platform/font_files.h"
#include "support/chart_fixtures.h"
#include "support/golden.h"
#include "support/host_files.h"
#include "support/pdf_tools.h"
#include "support/png_image.h"

namespace musurvey {
namespace {

using testing::channelDistance;
using testing::hostFonts;
using testing::Pixel;
using testing::pixelOf;
using testing::PngImage;

struct Survey {
  SessionSettings settings;
  TestDataSet data;
};

// A survey of runway 09L with `intervals` 500-foot intervals from 500 feet, at the levels 52 and
// 42 (device 2 at FORTY).
Survey surveyOf(const char* airport, TestType testType, int runCount, int intervals) {
  Survey survey;
  survey.settings.airportName = airport;
  survey.settings.deviceName = "ML AVIATION MU-METER";
  survey.settings.averagingInterval = 500;
  TestDataSet& data = survey.data;
  data.runway = "09L";
  data.speed = TestSpeed::forty;
  data.testType = testType;
  data.maintenancePlanningLevel = 52;
  data.minimumLevel = 42;
  data.runCount = runCount;
  data.maxPointCount = intervals;
  for (int p = 1; p <= intervals; ++p) {
    data.intervalStart[p] = 500.0f * static_cast<float>(p);
    data.intervalEnd[p] = data.intervalStart[p] + 500;
  }
  return survey;
}

// One run, evaluated.
Survey singleRun(const std::vector<float>& readings) {
  Survey survey = surveyOf("MIDWAY INTL", TestType::single, 1, static_cast<int>(readings.size()));
  survey.data.runLabel[1] = "       ";
  for (int p = 1; p <= survey.data.maxPointCount; ++p) {
    survey.data.reading[1][p] = readings[static_cast<std::size_t>(p - 1)];
  }
  evaluateRun(survey.data, 500, 1);
  return survey;
}

// The survey of the README: three runs, a reading of 100 and one of -12, evaluated.
Survey threeRuns() {
  Survey survey = surveyOf("KENNEDY INTERNATIONAL", TestType::multiple, 3, 5);
  const char* labels[] = {"10'L", " C/L", "10'R"};
  const float readings[3][5] = {{60, 50, 40, 50, 60}, {62, 58, 44, 100, 0}, {70, 66, 61, -12, 0}};
  for (int r = 1; r <= 3; ++r) {
    survey.data.runLabel[r] = labels[r - 1];
    for (int p = 1; p <= 5; ++p) survey.data.reading[r][p] = readings[r - 1][p - 1];
    evaluateRun(survey.data, 500, r);
  }
  return survey;
}

// The chart on a Letter page on its side at two pixels a point, with where its parts fall.
struct Rendered {
  explicit Rendered(const Survey& survey)
      : layout(chartLayout(survey.data, width, height)),
        image(profileChartPng({survey.settings, survey.data, "12-24-2026"}, width, height, scale,
                              hostFonts())) {}

  static constexpr double width = 792;
  static constexpr double height = 612;
  static constexpr double scale = 2;

  int px(double points) const { return static_cast<int>(std::lround(points * scale)); }
  // The middle of interval p, and the height of a Mu value from the plot's frame alone: the
  // axis runs from 0 at the bottom to 100 at the top.
  int intervalX(const TestDataSet& data, int p) const {
    return px(layout.x((data.intervalStart[p] + data.intervalEnd[p]) / 2));
  }
  double muY(double mu) const {
    return (layout.plot.bottom - mu / 100 * (layout.plot.bottom - layout.plot.top)) * scale;
  }
  // The rows of column x, inside the plot, whose colour is within `tolerance` of `colour`.
  std::vector<int> rowsOf(int x, const Rgb& colour, int tolerance = 40) const {
    std::vector<int> rows;
    for (int y = px(layout.plot.top) + 2; y < px(layout.plot.bottom) - 2; ++y) {
      if (channelDistance(image.at(x, y), pixelOf(colour)) <= tolerance) rows.push_back(y);
    }
    return rows;
  }

  ChartLayout layout;
  PngImage image;
};

// Flags: none, none (not obtained), none, "*", none, "!!" three times, none, "**" twice, none.
const std::vector<float> knownFlags = {70, 0, 70, 44, 70, 50, 40, 50, 70, 50, 50, 70};

TEST(ProfileChart, TheFixtureHasTheFlagsItsTestsLookFor) {
  const Survey survey = singleRun(knownFlags);
  using enum Flag;
  const Flag expected[] = {none,      none,      none, marginal,   none,       immediate,
                           immediate, immediate, none, corrective, corrective, none};
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(survey.data.flag[1][p], expected[p - 1]) << p;
}

TEST(ProfileChart, TheLevelLinesStandAtTheirMuValues) {
  const Survey survey = singleRun(knownFlags);
  const Rendered chart(survey);
  ASSERT_EQ(chart.layout.scale.mu.low, 0);
  ASSERT_EQ(chart.layout.scale.mu.high, 100);
  // Interval 2 has no reading, so nothing but the level lines crosses its column.
  const int x = chart.intervalX(survey.data, 2);
  struct Level {
    Rgb colour;
    double mu;
  };
  for (const Level& level : {Level{chart_colours::maintenancePlanningLevel, 52},
                             Level{chart_colours::minimumLevel, 42}}) {
    const std::vector<int> rows = chart.rowsOf(x, level.colour);
    ASSERT_FALSE(rows.empty()) << level.mu;
    const double middle = (rows.front() + rows.back()) / 2.0;
    EXPECT_NEAR(middle, chart.muY(level.mu), 1.5) << level.mu;
    EXPECT_LE(rows.back() - rows.front(), 5) << "one line, " << level.mu;
  }
}

TEST(ProfileChart, AReadingNotObtainedIsAGapNotADropToZero) {
  const Survey survey = singleRun(knownFlags);
  const Rendered chart(survey);
  const Rgb& run = chart_colours::run[0];
  EXPECT_EQ(chart.rowsOf(chart.intervalX(survey.data, 2), run), std::vector<int>{})
      << "interval 2, no reading";
  // Where both neighbours have readings the line is there: halfway from 70 (interval 3) to 44.
  const int between = (chart.intervalX(survey.data, 3) + chart.intervalX(survey.data, 4)) / 2;
  const std::vector<int> rows = chart.rowsOf(between, run);
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR((rows.front() + rows.back()) / 2.0, chart.muY(57), 3);
  // And every reading has its marker.
  for (int p : {1, 3, 4, 12}) {
    const std::vector<int> marker = chart.rowsOf(chart.intervalX(survey.data, p), run);
    ASSERT_FALSE(marker.empty()) << p;
    EXPECT_NEAR((marker.front() + marker.back()) / 2.0, chart.muY(knownFlags[p - 1]), 3) << p;
  }
}

TEST(ProfileChart, FlaggedIntervalsAreTintedByClassInThePlotAndInTheRunsRow) {
  const Survey survey = singleRun(knownFlags);
  const Rendered chart(survey);
  const int plotY = static_cast<int>(chart.muY(85));  // above every reading, off the grid
  const int rowY = chart.px(chart.layout.flagRowsTop + chart.layout.flagRowHeight / 2);
  const int tintOf[] = {0, 0, 0, 1, 0, 3, 3, 3, 0, 2, 2, 0};
  for (int p = 1; p <= 12; ++p) {
    const Pixel band = pixelOf(chart_colours::flagBand[tintOf[p - 1]]);
    EXPECT_LE(channelDistance(chart.image.at(chart.intervalX(survey.data, p), plotY), band), 2)
        << "plot, interval " << p;
    const Pixel cell = pixelOf(chart_colours::flagCell[tintOf[p - 1]]);
    // The cell's left quarter, beside the flag's text.
    const int cellX = chart.px(chart.layout.x(survey.data.intervalStart[p] + 125));
    EXPECT_LE(channelDistance(chart.image.at(cellX, rowY), cell), 2) << "row, interval " << p;
  }
}

// The band the flags call marginal runs from the minimum level (42) to 3 above the
// maintenance-planning level (55), laid over the plot; outside it the plot stays white.
TEST(ProfileChart, TheMarginalBandSpansFromTheMinimumToThreeAboveThePlanningLevel) {
  const Survey survey = singleRun(knownFlags);
  const Rendered chart(survey);
  const double opacity = chart_colours::marginalBandOpacity;
  const Rgb& band = chart_colours::marginalBand;
  const Pixel inBand = pixelOf({1 - opacity * (1 - band.red), 1 - opacity * (1 - band.green),
                                1 - opacity * (1 - band.blue)});
  const Pixel white{255, 255, 255};
  // Interval 2 has no reading and no flag: only the band and the level lines cross it.
  const int x = chart.intervalX(survey.data, 2);
  struct Height {
    double mu;
    bool banded;
  };
  for (const Height& at : {Height{37, false}, Height{43.5, true}, Height{47, true},
                           Height{54, true}, Height{56.5, false}, Height{66, false}}) {
    const Pixel shown = chart.image.at(x, static_cast<int>(chart.muY(at.mu)));
    EXPECT_LE(channelDistance(shown, at.banded ? inBand : white), 2)
        << at.mu << ": " << shown.red << "," << shown.green << "," << shown.blue;
  }
}

// The longest texts a survey can bring: 255 characters (the most HEADER and a survey file's
// fields hold), of the widest letter.
const std::string longest(255, 'W');

struct LongText {
  const char* what;
  void (*lengthen)(Survey&);
};

const LongText longTexts[] = {
    {"airport", [](Survey& s) { s.settings.airportName = longest; }},
    {"runway", [](Survey& s) { s.data.runway = longest; }},
    {"airport and runway",
     [](Survey& s) {
       s.settings.airportName = longest;
       s.data.runway = longest;
     }},
    {"device", [](Survey& s) { s.settings.deviceName = longest; }},
    {"note", [](Survey& s) { s.data.operatorNote = longest; }},
    {"locations",
     [](Survey& s) {
       for (int r = 1; r <= s.data.runCount; ++r) s.data.runLabel[r] = longest;
     }},
};

// Every pixel of the page's outer 6 points is white: no title, legend or label runs off the page.
TEST(ProfileChart, TheLongestTextsStayInsideThePage) {
  for (const LongText& text : longTexts) {
    Survey survey = threeRuns();
    text.lengthen(survey);
    const PngImage image(
        profileChartPng({survey.settings, survey.data, "12-24-2026"}, 792, 612, 1, hostFonts()));
    ASSERT_EQ(image.width(), 792);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const bool edge = x < 6 || x >= image.width() - 6 || y < 6 || y >= image.height() - 6;
        if (edge && channelDistance(image.at(x, y), {255, 255, 255}) > 8) ++inked;
      }
    }
    EXPECT_EQ(inked, 0) << text.what;
  }
}

// What is cut is the long name: the words around it, the date and the other texts stand whole.
TEST(ProfileChart, ALongNameIsCutWithAnEllipsisAndTheRestOfTheTitleStays) {
  for (const LongText& text : longTexts) {
    Survey survey = threeRuns();
    text.lengthen(survey);
    const std::string chart =
        testing::pdfLayoutPages(profileChartFile(ChartFormat::pdf,
                                                 {survey.settings, survey.data, "12-24-2026"},
                                                 letterPaper, hostFonts()))
            .front();
    for (const char* whole : {"RUNWAY ", "12-24-2026", "500-FOOT INTERVALS", "RUNS",
                              "MAINTENANCE PLANNING 52", "IMMEDIATE ACTION"}) {
      EXPECT_NE(chart.find(whole), std::string::npos) << text.what << ": " << whole;
    }
    const bool cut = text.what != std::string("note");
    EXPECT_EQ(chart.find("WWW\u2026") != std::string::npos, cut) << text.what;
    EXPECT_EQ(chart.find(std::string(8, 'W')) != std::string::npos &&
                  chart.find(longest) == std::string::npos,
              cut)
        << text.what << ": a long stretch of the name is shown, not all of it";
  }
}

// No two words of the chart run into each other on either paper: the level labels where readings
// far outside 0 to 100 stretch the scale so that the two lines nearly meet, and the legend of
// eleven runs with the words of its marginal band.
TEST(ProfileChart, NoTwoWordsOfTheChartRunIntoEachOther) {
  Survey stretched = threeRuns();
  stretched.data.reading[2][4] = 1234;
  stretched.data.reading[3][4] = -100;
  Survey elevenRuns = surveyOf("GREATER ROCHESTER INTERNATIONAL", TestType::multiple, 11, 12);
  for (int r = 1; r <= 11; ++r) {
    elevenRuns.data.runLabel[r] = (r < 10 ? " " : "") + std::to_string(r * 5) + "'L";
    for (int p = 1; p <= 12; ++p) elevenRuns.data.reading[r][p] = knownFlags[(p + r) % 12];
    evaluateRun(elevenRuns.data, 500, r);
  }
  const std::pair<const char*, const Survey*> surveys[] = {{"stretched scale", &stretched},
                                                           {"eleven runs", &elevenRuns}};
  for (const auto& [name, survey] : surveys) {
    for (const PaperSize& paper : {letterPaper, a4Paper}) {
      const std::vector<testing::PdfWord> words = testing::pdfWordBoxes(
          profileChartFile(ChartFormat::pdf, {survey->settings, survey->data, "12-24-2026"}, paper,
                           hostFonts()),
          1);
      ASSERT_GT(words.size(), 20U) << name;
      for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = i + 1; j < words.size(); ++j) {
          const testing::PdfWord& a = words[i];
          const testing::PdfWord& b = words[j];
          const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
          const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
          EXPECT_FALSE(across > 0.5 && down > 0.5)
              << name << " on " << paper.name << ": \"" << a.text << "\" and \"" << b.text << "\"";
        }
      }
    }
  }
}

struct GoldenChart {
  const char* file;
  Survey survey;
};

// Fonts and cairo versions move single pixels; a chart that lost or moved a part differs in
// far more.
TEST(ProfileChart, EachKindOfChartLooksLikeItsGoldenImage) {
  const GoldenChart charts[] = {
      {"drawing/golden/single_run.png", singleRun(knownFlags)},
      {"drawing/golden/three_runs.png", threeRuns()},
  };
  for (const GoldenChart& chart : charts) {
    const std::string png = profileChartPng(
        {chart.survey.settings, chart.survey.data, "12-24-2026"}, 792, 612, 0.5, hostFonts());
    const PngImage golden(testing::goldenBytes(chart.file, png));
    ASSERT_EQ(golden.width(), 396) << chart.file;
    EXPECT_LT(testing::differingShare(PngImage(png), golden, 64), 0.01) << chart.file;
  }
}

TEST(ProfileChart, TheGoldenComparisonSeesAMissingRun) {
  Survey fewer = threeRuns();
  fewer.data.runCount = 2;
  const std::string png =
      profileChartPng({fewer.settings, fewer.data, "12-24-2026"}, 792, 612, 0.5, hostFonts());
  const PngImage golden(testing::readHostFile(std::string(MUSURVEY_SOURCE_DIR) +
                                              "/tests/drawing/golden/three_runs.png")
                            .value_or(""));
  EXPECT_GT(testing::differingShare(PngImage(png), golden, 64), 0.01);
}

}  // namespace
}  // namespace musurvey

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "charts/friction_map.h"
#include "charts/trend_chart.h"
#include "drawing/history_files.h"
#include "drawing/marks_drawing.h"
#include "drawing/surface_drawing.h"
#include "history/history_text.h"
#include "platform/font_files.h"
#include "support/chart_fixtures.h"
#include "support/pdf_tools.h"
#include "support/png_image.h"
#include "support/runway_histories.h"

namespace musurvey {
namespace {

using testing::channelDistance;
using testing::hostFonts;
using testing::imageOfMarks;
using testing::Pixel;
using testing::pixelOf;
using testing::PngImage;

constexpr double scale = 2;

Pixel at(const PngImage& image, double x, double y) {
  return image.at(static_cast<int>(std::lround(x * scale)),
                  static_cast<int>(std::lround(y * scale)));
}

const RunwayHistory& runway09L(const std::vector<RunwayHistory>& histories) {
  return histories.at(0);
}

TEST(HistoryDrawing, TheFixtureHasTheTrendsItsTestsLookFor) {
  const std::vector<RunwayHistory> histories = testing::exampleHistories();
  ASSERT_EQ(histories.size(), 2u);
  const RunwayHistory& history = runway09L(histories);
  ASSERT_EQ(history.runway, "09L");
  ASSERT_EQ(history.surveys.size(), 8u);
  const ThirdTrend& middle = history.trends[1];
  ASSERT_TRUE(middle.slopePerYear);
  EXPECT_LT(*middle.slopePerYear, 0);
  EXPECT_TRUE(middle.planningLevelDate);
  EXPECT_TRUE(middle.minimumLevelDate);
  EXPECT_FALSE(histories[1].trends[0].slopePerYear) << "27R: too few surveys";
}

// One row per survey, the newest on top, each point's cell in the colour of what it shows.
TEST(HistoryDrawing, TheFrictionMapHasARowPerSurveyNewestOnTopEachCellInItsColour) {
  const std::vector<RunwayHistory> histories = testing::exampleHistories();
  const RunwayHistory& history = runway09L(histories);
  const FrictionMapLayout layout = frictionMapLayout(history, 540, 112);
  const PngImage image = imageOfMarks(frictionMap(history, 540, 112), scale);
  EXPECT_EQ(layout.rowHeight, 14);
  for (std::size_t survey = 0; survey < history.surveys.size(); ++survey) {
    const double y = layout.rowTop(survey) + layout.rowHeight / 2;
    for (int p = 1; p <= testing::examplePoints; ++p) {
      const double x = layout.x(500.0 * p + 250);
      const Rgb& expected =
          chart_colours::mapCell[static_cast<std::size_t>(testing::exampleCell(survey, p))];
      const Pixel shown = at(image, x, y);
      EXPECT_LE(channelDistance(shown, pixelOf(expected)), 2)
          << "survey " << survey << ", point " << p << ": " << shown.red << "," << shown.green
          << "," << shown.blue << " at " << x << "," << y;
    }
  }
  EXPECT_LT(layout.rowTop(7), layout.rowTop(0)) << "the newest on top";
}

// Each survey's margin of the middle third stands at its date; the line's estimate of the day it
// reaches the maintenance-planning level is marked on that level's line.
TEST(HistoryDrawing, TheTrendChartShowsEachMarginAndMarksTheEstimateOnTheLevel) {
  const std::vector<RunwayHistory> histories = testing::exampleHistories();
  const RunwayHistory& history = runway09L(histories);
  const TrendChartLayout layout = trendChartLayout(history, 540, 260);
  const PngImage image = imageOfMarks(trendChart(history, 540, 260), scale);
  const Pixel middle = pixelOf(chart_colours::third[1]);
  for (const SurveySummary& survey : history.surveys) {
    const double x = layout.x(static_cast<double>(daysOf(survey.survey.date)));
    const Pixel shown = at(image, x, layout.y(*margin(survey, Third::middle)));
    EXPECT_LE(channelDistance(shown, middle), 30)
        << isoDateText(survey.survey.date) << ": " << shown.red << "," << shown.green << ","
        << shown.blue << " at " << x << "," << layout.y(*margin(survey, Third::middle));
  }
  const ThirdTrend& trend = history.trends[1];
  for (const auto& [date, level] :
       {std::pair{*trend.planningLevelDate, 0.0}, std::pair{*trend.minimumLevelDate, -10.0}}) {
    const double x = layout.x(static_cast<double>(daysOf(date)));
    // A ring in the third's colour, white inside.
    EXPECT_LE(channelDistance(at(image, x, layout.y(level)), {255, 255, 255}), 30) << level;
    EXPECT_LE(channelDistance(at(image, x + 3.3, layout.y(level)), middle), 40) << level;
  }
}

// A line that reaches a level only more than 5 years after the as-of date gives no date: the
// legend says so, and the chart's days stay those of the surveys and the as-of date.
TEST(HistoryDrawing, AnEstimateBeyondFiveYearsIsSaidButKeepsTheChartToTheSurveys) {
  std::vector<RunwayHistory> histories = testing::exampleHistories();
  RunwayHistory& history = histories.front();
  history.trends[1].planningReach = LevelReach::notWithinFiveYears;
  history.trends[1].planningLevelDate.reset();
  history.trends[1].minimumReach = LevelReach::notWithinFiveYears;
  history.trends[1].minimumLevelDate.reset();
  const TrendChartLayout layout = trendChartLayout(history, 540, 260);
  const double newest = static_cast<double>(daysOf(history.surveys.back().survey.date));
  EXPECT_LT(layout.days.high, newest + 60) << "to the newest survey and a little margin";
  EXPECT_TRUE(layout.estimates.empty());
  const ChartMarks marks = trendChart(history, 540, 260);
  std::vector<std::string> legend;
  for (const TextMark& text : marks.texts) {
    if (text.at.x > layout.plot.right) legend.push_back(text.text);
    EXPECT_EQ(text.text.find('~'), text.text.starts_with("~ ") ? 0 : std::string::npos)
        << text.text;
  }
  const std::vector<std::string> middle{
      "MIDDLE THIRD",   roundedText(*history.trends[1].slopePerYear, 2) + " MU A YEAR",
      "PLANNING LEVEL", "NOT WITHIN 5 YEARS",
      "MINIMUM LEVEL",  "NOT WITHIN 5 YEARS"};
  const auto at = std::find(legend.begin(), legend.end(), "MIDDLE THIRD");
  ASSERT_LE(at + static_cast<long>(middle.size()), legend.end());
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(middle.size())), middle);
}

TEST(HistoryDrawing, ThePdfHasAPagePerRunwayWithItsTableMapAndTrend) {
  const std::vector<RunwayHistory> histories = testing::exampleHistories();
  const std::string pdf = historyDrawing(ChartFormat::pdf, histories, 2, letterPaper, hostFonts());
  const std::string info = testing::pdfInfo(pdf);
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  612 x 792 pts (letter)"), std::string::npos) << info;
  const std::vector<std::string> pages = testing::pdfLayoutPages(pdf);
  ASSERT_GE(pages.size(), 2u);
  const ThirdTrend& middle = histories[0].trends[1];
  for (const std::string& text :
       {std::string("KENNEDY INTERNATIONAL RUNWAY 09L"), std::string("FRICTION MAP"),
        std::string("TREND OF EACH THIRD"), std::string("2025-01-15"), std::string("2026-10-07"),
        "~" + isoDateText(*middle.planningLevelDate), std::string("MIDDLE THIRD")}) {
    EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
  }
  EXPECT_EQ(pages[0].find("RUNWAY 27R"), std::string::npos);
  for (const char* text :
       {"KENNEDY INTERNATIONAL RUNWAY 27R", "TOO FEW SURVEYS", "2 FILES SKIPPED"}) {
    EXPECT_NE(pages[1].find(text), std::string::npos) << text << "\n" << pages[1];
  }
}

// The object numbers that `pattern` finds in the PDF's bytes (its first group), in order.
std::vector<int> objectNumbers(const std::string& pdf, const std::string& pattern) {
  const std::regex found(pattern);
  std::vector<int> numbers;
  for (auto match = std::sregex_iterator(pdf.begin(), pdf.end(), found);
       match != std::sregex_iterator(); ++match) {
    numbers.push_back(std::stoi((*match)[1].str()));
  }
  return numbers;
}

// The objects of a PDF's pages, in their order.
std::vector<int> pageObjects(const std::string& pdf) {
  const std::regex pageList(R"(/Kids \[([^\]]*)\])");
  std::smatch list;
  if (!std::regex_search(pdf, list, pageList)) return {};
  return objectNumbers(list[1].str(), R"((\d+) 0 R)");
}

// The page that each link's named destination is on, in the order the links are drawn: 0 for a
// destination on no page or on more than one (no page is object 0).
std::vector<int> linkedPages(const std::string& pdf) {
  std::vector<int> linked;
  const std::regex link(R"(/Subtype /Link[^>]*?/Dest \(([^)]*)\))");
  for (auto match = std::sregex_iterator(pdf.begin(), pdf.end(), link);
       match != std::sregex_iterator(); ++match) {
    const std::vector<int> page =
        objectNumbers(pdf, "\\(" + (*match)[1].str() + "\\) \\[(\\d+) 0 R");
    linked.push_back(page.size() == 1 ? page[0] : 0);
  }
  return linked;
}

// The first page opens with the status, most urgent first, and each runway's line there is a link
// to that runway's page.
TEST(HistoryDrawing, ThePdfOpensWithTheStatusLinkedToEachRunwaysPage) {
  std::vector<RunwayHistory> histories = testing::exampleHistories();
  // 27R, the second page, made the most urgent: its weekly survey long overdue.
  RunwayLogEntry traffic;
  traffic.work = LoggedWork::traffic;
  traffic.date = {1, 1, 2020};
  traffic.landingsPerDay = 250;
  histories[1].log = {traffic};
  histories[1].asOf = {1, 1, 2027};
  const std::string pdf = historyDrawing(ChartFormat::pdf, histories, 0, letterPaper, hostFonts());
  const std::vector<std::string> pages = testing::pdfLayoutPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  const std::size_t status = pages[0].find("Status as of");
  const std::size_t first = pages[0].find("KENNEDY INTERNATIONAL, 27R");
  const std::size_t second = pages[0].find("KENNEDY INTERNATIONAL, 09L");
  EXPECT_LT(status, first) << pages[0];
  EXPECT_LT(first, second) << pages[0];
  EXPECT_LT(second, pages[0].find("KENNEDY INTERNATIONAL RUNWAY 09L")) << pages[0];
  EXPECT_EQ(pages[1].find("Status as of"), std::string::npos) << "only on the first page";

  // The pages' objects in their order; the page each link's named destination is on, in the
  // order the links are drawn.
  const std::vector<int> order = pageObjects(pdf);
  ASSERT_EQ(order.size(), 2u);
  const std::vector<int> linked = linkedPages(pdf);
  // Both lines of a runway (the name is too long for its column: its figures stand under it).
  EXPECT_EQ(linked, (std::vector<int>{order[1], order[1], order[0], order[0]}));
}

// The status of more runways than the top of the first page holds has a page of its own in front,
// each line linked to its runway's page after it.
TEST(HistoryDrawing, TheStatusOfManyRunwaysHasAPageOfItsOwn) {
  std::vector<RunwayHistory> histories;
  for (int i = 0; i < 12; ++i) {
    RunwayHistory history = testing::exampleHistories().front();
    history.airport = "FIELD";
    history.runway = std::to_string(10 + i);
    histories.push_back(std::move(history));
  }
  const std::string pdf = historyDrawing(ChartFormat::pdf, histories, 0, letterPaper, hostFonts());
  const std::vector<std::string> pages = testing::pdfLayoutPages(pdf);
  ASSERT_EQ(pages.size(), 13u);
  EXPECT_NE(pages[0].find("Status as of"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("FIELD, 21"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("RUNWAY"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("FIELD RUNWAY 10"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[1].find("Status as of"), std::string::npos) << pages[1];
  EXPECT_NE(pages[12].find("FIELD RUNWAY 21"), std::string::npos) << pages[12];

  const std::vector<int> order = pageObjects(pdf);
  ASSERT_EQ(order.size(), 13u);
  // Equal statuses sort by runway: the lines in the order of the pages, each to its own.
  EXPECT_EQ(linkedPages(pdf), std::vector<int>(order.begin() + 1, order.end()));
}

// `count` surveys of one runway a fortnight apart, each its own day's file.
RunwayHistory historyOfSurveys(std::size_t count) {
  std::vector<SurveySummary> surveys;
  for (std::size_t i = 0; i < count; ++i) {
    surveys.push_back(testing::surveyWithMargin(20000 + 14 * static_cast<long>(i),
                                                10 - 0.01 * static_cast<double>(i)));
  }
  std::vector<RunwayHistory> histories = runwayHistories(
      std::move(surveys), [](const SurveySummary&, const SurveySummary&) { return false; });
  return histories.at(0);
}

// The dates of the table's rows on a page as pdftotext reads them, in their order: the lines that
// open with a date and go on with the survey's device and speed.
std::vector<std::string> tableRowDates(const std::string& page) {
  std::vector<std::string> dates;
  const std::regex row(R"((^|\n) *(\d{4}-\d{2}-\d{2}) +2 +FORTY )");
  for (auto match = std::sregex_iterator(page.begin(), page.end(), row);
       match != std::sregex_iterator(); ++match) {
    dates.push_back((*match)[2].str());
  }
  return dates;
}

std::vector<std::string> surveyDates(const RunwayHistory& history, std::size_t first) {
  std::vector<std::string> dates;
  for (std::size_t i = first; i < history.surveys.size(); ++i) {
    dates.push_back(isoDateText(history.surveys[i].survey.date));
  }
  return dates;
}

// The drawn table holds the rows of the surveys the map shows, the newest 60, and says how many
// older ones it leaves out and where every survey is; a table too long to stay readable beside the
// charts has a page of its own in front of them. The text output keeps every row.
TEST(HistoryDrawing, TheTableShowsTheSurveysTheMapShowsAndSaysWhereTheOthersAre) {
  struct Case {
    std::size_t surveys;
    std::size_t pages;
    const char* leftOut;  // empty when every survey is shown
  };
  for (const Case& c : {Case{8, 1, ""}, Case{30, 2, ""},
                        Case{61, 2,
                             "1 older survey not shown; the text output and --csv hold "
                             "every survey"},
                        Case{500, 2,
                             "440 older surveys not shown; the text output and --csv "
                             "hold every survey"}}) {
    const std::vector<RunwayHistory> histories{historyOfSurveys(c.surveys)};
    const RunwayHistory& history = histories[0];
    const std::string pdf =
        historyDrawing(ChartFormat::pdf, histories, 0, letterPaper, hostFonts());
    const std::vector<std::string> pages = testing::pdfLayoutPages(pdf);
    ASSERT_EQ(pages.size(), c.pages) << c.surveys;
    const std::size_t shown = std::min<std::size_t>(c.surveys, 60);
    EXPECT_EQ(tableRowDates(pages[0]), surveyDates(history, c.surveys - shown)) << c.surveys << "\n"
                                                                                << pages[0];
    const std::string leftOut = c.leftOut;
    const std::string said = leftOut.empty() ? "not shown" : leftOut;
    EXPECT_EQ(pages[0].find(said) != std::string::npos, !leftOut.empty()) << c.surveys << "\n"
                                                                          << pages[0];
    EXPECT_LT(pages[0].find(leftOut), pages[0].find(surveyDates(history, c.surveys - shown)[0]))
        << c.surveys << ": the line stands where the older rows would";
    // The charts follow the table, on its page or the next, and keep the same surveys.
    EXPECT_NE(pages.back().find("FRICTION MAP"), std::string::npos) << c.surveys;
    EXPECT_NE(pages.back().find("TREND OF EACH THIRD"), std::string::npos) << c.surveys;
    EXPECT_EQ(pages.back().find("not shown"),
              c.pages == 1 ? pages[0].find("not shown") : std::string::npos)
        << c.surveys << ": the charts' page has no table";
    const std::string svg =
        historyDrawing(ChartFormat::svg, histories, 0, letterPaper, hostFonts());
    EXPECT_NE(svg.find("height=\"" + std::to_string(792 * c.pages) + "pt\""), std::string::npos)
        << c.surveys;

    const std::string text = runwayHistoryText(history);
    EXPECT_EQ(text.find("not shown"), std::string::npos) << c.surveys;
    for (const std::string& date : surveyDates(history, 0)) {
      EXPECT_NE(text.find("\n" + date + "  2 FORTY "), std::string::npos)
          << c.surveys << ": " << date;
    }
  }
}

// No text of a runway's table is smaller than the map's dates, 6 points: the rows' baselines stand
// at least 1.2 times that apart, as pdftotext places them, whatever the number of surveys.
TEST(HistoryDrawing, TheTableStaysAsLargeAsTheChartsSmallestType) {
  for (std::size_t surveys : {8u, 15u, 20u, 30u, 60u, 500u}) {
    const std::vector<RunwayHistory> histories{historyOfSurveys(surveys)};
    const std::string pdf =
        historyDrawing(ChartFormat::pdf, histories, 0, letterPaper, hostFonts());
    const std::vector<std::string> dates =
        surveyDates(histories[0], surveys - std::min<std::size_t>(surveys, 60));
    std::vector<double> tops;
    for (const testing::PdfWord& word : testing::pdfWordBoxes(pdf, 1)) {
      // The table's dates stand at the margin; the map's at the right of its labels' column.
      if (word.left < 40 && std::find(dates.begin(), dates.end(), word.text) != dates.end()) {
        tops.push_back(word.top);
        EXPECT_GE(word.bottom - word.top, 6) << surveys << ": " << word.text;
      }
    }
    ASSERT_EQ(tops.size(), dates.size()) << surveys;
    std::sort(tops.begin(), tops.end());
    for (std::size_t i = 1; i < tops.size(); ++i) {
      EXPECT_GE(tops[i] - tops[i - 1], 6 * 1.2 - 0.01) << surveys << ": row " << i;
    }
  }
}

// An SVG or PNG is one picture, the runways' pages one under the other.
TEST(HistoryDrawing, TheSvgAndPngHoldEveryRunwaysPageOneUnderTheOther) {
  const std::vector<RunwayHistory> histories = testing::exampleHistories();
  const PngImage png(historyDrawing(ChartFormat::png, histories, 0, letterPaper, hostFonts()));
  EXPECT_EQ(png.width(), 816);
  EXPECT_EQ(png.height(), 2 * 1056);
  const std::string svg = historyDrawing(ChartFormat::svg, histories, 0, letterPaper, hostFonts());
  EXPECT_NE(svg.find("width=\"612pt\" height=\"1584pt\""), std::string::npos) << svg.substr(0, 400);
}

}  // namespace
}  // namespace musurvey

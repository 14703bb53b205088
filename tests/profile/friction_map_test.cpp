#include "profile/friction_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "history/history_text.h"
#include "support/chart_fixtures.h"
#include "support/png_image.h"

namespace musurvey {
namespace {

using testing::channelDistance;
using testing::imageOfMarks;
using testing::Pixel;
using testing::pixelOf;
using testing::PngImage;

constexpr MapCell above = MapCell::abovePlanningLevel;
constexpr MapCell marginal = MapCell::marginal;
constexpr MapCell grey = MapCell::notObtained;

// One survey's row of the map: its intervals from `fromFt` on, each `lengthFt` long.
SurveySummary surveyWith(long day, std::vector<MapCell> cells, double fromFt = 0,
                         double lengthFt = 500) {
  SurveySummary survey;
  survey.survey.date = dateOfDays(day);
  for (MapCell cell : cells) {
    survey.map.push_back({fromFt, fromFt + lengthFt, cell});
    fromFt += lengthFt;
  }
  survey.fromFt = survey.map.front().fromFt;
  survey.toFt = survey.map.back().toFt;
  return survey;
}

RunwayHistory historyOf(std::vector<SurveySummary> surveys) {
  RunwayHistory history;
  history.runway = "09";
  history.surveys = std::move(surveys);
  return history;
}

double rowsBottom(const FrictionMapLayout& layout) {
  return layout.top + layout.rows * layout.rowHeight;
}

// The boxes of the cells: coloured, inside the rows (the legend's lie under them).
std::vector<BoxMark> cellBoxes(const ChartMarks& marks, const FrictionMapLayout& layout) {
  std::vector<BoxMark> cells;
  for (const BoxMark& box : marks.boxes) {
    const bool white = channelDistance(pixelOf(box.fill), {255, 255, 255}) == 0;
    if (!white && box.box.bottom <= rowsBottom(layout) + 1e-9) cells.push_back(box);
  }
  return cells;
}

bool hasText(const ChartMarks& marks, const std::string& text) {
  return std::any_of(marks.texts.begin(), marks.texts.end(),
                     [&](const TextMark& mark) { return mark.text == text; });
}

// Surveys a fortnight apart: at most the newest 60 have a row, the map says how many older ones
// it leaves out, and no row or date of those is drawn.
TEST(FrictionMap, ShowsTheNewestSixtySurveysAndSaysHowManyOlderAreNot) {
  struct Case {
    std::size_t surveys;
    int rows;
    const char* notShown;  // empty when every survey is shown
  };
  for (const Case& c : {Case{1, 1, ""}, Case{60, 60, ""}, Case{61, 60, "1 OLDER SURVEY NOT SHOWN"},
                        Case{500, 60, "440 OLDER SURVEYS NOT SHOWN"}}) {
    std::vector<SurveySummary> surveys;
    for (std::size_t i = 0; i < c.surveys; ++i) {
      // The oldest survey of all holds the one cell of its colour, which must not be shown.
      surveys.push_back(surveyWith(20000 + 14 * static_cast<long>(i),
                                   {above, i == 0 && c.surveys > 60 ? marginal : above}));
    }
    const RunwayHistory history = historyOf(std::move(surveys));
    const FrictionMapLayout layout = frictionMapLayout(history, 540, 300);
    const ChartMarks marks = frictionMap(history, 540, 300);
    EXPECT_EQ(layout.rows, c.rows) << c.surveys;
    EXPECT_EQ(layout.rowTop(c.surveys - 1), layout.top) << c.surveys << ": the newest on top";
    EXPECT_DOUBLE_EQ(layout.rowTop(c.surveys - static_cast<std::size_t>(c.rows)),
                     rowsBottom(layout) - layout.rowHeight)
        << c.surveys << ": the oldest shown at the bottom";
    EXPECT_EQ(cellBoxes(marks, layout).size(), static_cast<std::size_t>(c.rows)) << c.surveys;
    for (const BoxMark& box : cellBoxes(marks, layout)) {
      EXPECT_EQ(channelDistance(pixelOf(box.fill), pixelOf(chart_colours::mapCell[1])), 0)
          << c.surveys << ": a cell of a survey not shown";
    }
    const std::string notShown = c.notShown;
    const auto saysNotShown = std::count_if(
        marks.texts.begin(), marks.texts.end(),
        [](const TextMark& text) { return text.text.find("NOT SHOWN") != std::string::npos; });
    EXPECT_EQ(saysNotShown, notShown.empty() ? 0 : 1) << c.surveys;
    EXPECT_TRUE(notShown.empty() || hasText(marks, notShown)) << c.surveys;
    EXPECT_TRUE(hasText(marks, isoDateText(history.surveys.back().survey.date))) << c.surveys;
    if (c.surveys > 60) {
      EXPECT_FALSE(hasText(marks, isoDateText(history.surveys[c.surveys - 61].survey.date)))
          << c.surveys << ": the date of the newest survey not shown";
    }
  }
}

// Neighbouring cells of one colour are one box; cells apart, or of another colour, are not.
TEST(FrictionMap, JoinsNeighbouringCellsOfOneColourIntoOneBox) {
  struct Box {
    double fromFt, toFt;
    MapCell cell;
  };
  struct Case {
    const char* name;
    std::vector<MapInterval> map;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {"one colour",
       {{0, 500, above}, {500, 1000, above}, {1000, 1500, above}},
       {{0, 1500, above}}},
      {"every other",
       {{0, 500, above}, {500, 1000, marginal}, {1000, 1500, above}},
       {{0, 500, above}, {500, 1000, marginal}, {1000, 1500, above}}},
      {"runs of two",
       {{0, 500, grey}, {500, 1000, grey}, {1000, 1500, marginal}, {1500, 2000, marginal}},
       {{0, 1000, grey}, {1000, 2000, marginal}}},
      {"a gap between two of one colour",
       {{0, 500, above}, {750, 1250, above}, {1250, 1750, above}},
       {{0, 500, above}, {750, 1750, above}}},
  };
  for (const Case& c : cases) {
    SurveySummary survey = surveyWith(20000, {above});
    survey.map = c.map;
    survey.fromFt = c.map.front().fromFt;
    survey.toFt = c.map.back().toFt;
    const RunwayHistory history = historyOf({survey});
    const FrictionMapLayout layout = frictionMapLayout(history, 540, 14);
    const std::vector<BoxMark> boxes = cellBoxes(frictionMap(history, 540, 14), layout);
    ASSERT_EQ(boxes.size(), c.boxes.size()) << c.name;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_DOUBLE_EQ(boxes[i].box.left, layout.x(c.boxes[i].fromFt)) << c.name << " " << i;
      EXPECT_DOUBLE_EQ(boxes[i].box.right, layout.x(c.boxes[i].toFt)) << c.name << " " << i;
      EXPECT_EQ(channelDistance(
                    pixelOf(boxes[i].fill),
                    pixelOf(chart_colours::mapCell[static_cast<std::size_t>(c.boxes[i].cell)])),
                0)
          << c.name << " " << i;
    }
  }
}

// The grid between the cells is drawn once: a line down the map at every edge as long as the
// rows one under the other share it, and it still shows between two joined cells.
TEST(FrictionMap, DrawsTheGridOnceAndItShowsBetweenJoinedCells) {
  // Oldest to newest: two rows of 500-foot cells, then one of 250-foot cells, all one colour.
  const RunwayHistory history =
      historyOf({surveyWith(20000, {above, above}), surveyWith(20100, {above, above}),
                 surveyWith(20200, {above, above, above, above}, 0, 250)});
  const FrictionMapLayout layout = frictionMapLayout(history, 540, 42);
  const ChartMarks marks = frictionMap(history, 540, 42);
  std::map<double, std::vector<std::pair<double, double>>> down;  // x: top and bottom of each
  for (const LineMark& line : marks.lines) {
    const bool white = channelDistance(pixelOf(line.colour), {255, 255, 255}) == 0;
    if (!white || line.points.size() != 2 || line.points[0].x != line.points[1].x) continue;
    down[line.points[0].x].emplace_back(line.points[0].y, line.points[1].y);
  }
  using Extent = std::vector<std::pair<double, double>>;
  const double top = layout.top, bottom = rowsBottom(layout);
  const double newestBottom = layout.rowTop(2) + layout.rowHeight;
  EXPECT_EQ(down[layout.x(0)], (Extent{{top, bottom}}));
  EXPECT_EQ(down[layout.x(500)], (Extent{{top, bottom}}));
  EXPECT_EQ(down[layout.x(1000)], (Extent{{top, bottom}}));
  EXPECT_EQ(down[layout.x(250)], (Extent{{top, newestBottom}})) << "the newest row's own edge";
  EXPECT_EQ(down[layout.x(750)], (Extent{{top, newestBottom}}));
  EXPECT_EQ(down.size(), 5u);

  constexpr double scale = 5;
  const PngImage image = imageOfMarks(marks, scale);
  const Pixel cell = pixelOf(chart_colours::mapCell[1]);
  for (std::size_t survey = 0; survey < 2; ++survey) {
    const int y = static_cast<int>((layout.rowTop(survey) + layout.rowHeight / 2) * scale);
    const Pixel edge = image.at(static_cast<int>(std::lround(layout.x(500) * scale)), y);
    const Pixel inside = image.at(static_cast<int>(layout.x(250) * scale), y);
    EXPECT_LE(channelDistance(inside, cell), 2) << survey;
    EXPECT_GT(edge.red, cell.red + 30) << survey << ": the grid between two joined cells";
  }
}

}  // namespace
}  // namespace musurvey

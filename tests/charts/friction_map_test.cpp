/*
 * Checks the friction map of a runway's surveys through the numbers of frictionMapLayout, the
 * marks frictionMap returns and, for the grid, the pixels those marks give when rendered. The
 * tests make surveys with surveyWith and put them oldest first in a history with historyOf. They
 * then call both functions with the same history and size, so that places from the layout can be
 * looked up among the marks. Colours are compared as pixels, a channelDistance of 0 being taken as
 * the same colour.
 */
#include "charts/friction_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "charts/label_placement.h"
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
  // front and back need at least one cell, so the list passed in must not be empty.
  survey.fromFt = survey.map.front().fromFt;
  survey.toFt = survey.map.back().toFt;
  return survey;
}

RunwayHistory historyOf(std::vector<SurveySummary> surveys) {
  RunwayHistory history;
  history.runway = "09";
  // The order is kept as given, and it matters: the map takes the last survey as the newest and
  // puts it in the top row.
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
    // The small tolerance keeps the cells of the bottom row, whose lower edge may differ from
    // rowsBottom by rounding.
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
    // rowTop takes the survey's index in the history, not its row. With 500 surveys, index 499 is
    // the top row and index 440 the bottom one.
    EXPECT_EQ(layout.rowTop(c.surveys - 1), layout.top) << c.surveys << ": the newest on top";
    EXPECT_DOUBLE_EQ(layout.rowTop(c.surveys - static_cast<std::size_t>(c.rows)),
                     rowsBottom(layout) - layout.rowHeight)
        << c.surveys << ": the oldest shown at the bottom";
    // The two cells of a survey shown touch and have one colour, so they join into one box a row:
    // 60 boxes for 60 rows, not 120.
    EXPECT_EQ(cellBoxes(marks, layout).size(), static_cast<std::size_t>(c.rows)) << c.surveys;
    for (const BoxMark& box : cellBoxes(marks, layout)) {
      EXPECT_EQ(channelDistance(pixelOf(box.fill), pixelOf(chart_colours::mapCell[1])), 0)
          << c.surveys << ": a cell of a survey not shown";
    }
    const std::string notShown = c.notShown;
    // Counted by a part of the text, so that a second note, or one with a wrong number, is noticed
    // too.
    const auto saysNotShown = std::count_if(
        marks.texts.begin(), marks.texts.end(),
        [](const TextMark& text) { return text.text.find("NOT SHOWN") != std::string::npos; });
    EXPECT_EQ(saysNotShown, notShown.empty() ? 0 : 1) << c.surveys;
    EXPECT_TRUE(notShown.empty() || hasText(marks, notShown)) << c.surveys;
    EXPECT_TRUE(hasText(marks, isoDateText(history.surveys.back().survey.date))) << c.surveys;
    // Index surveys - 61 is the survey just past the bottom row: 0 of 61, 439 of 500. With 60 or
    // fewer the unsigned subtraction would wrap round, hence the condition.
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
  // Joining needs both the same colour and a shared edge. In the last case the gap from 500 to 750
  // keeps the first cell apart, while the other two meet at 1250 and become one box from 750 to
  // 1750.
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
    // The extent surveyWith worked out, 0 to 500, belongs to its own single cell, so fromFt and
    // toFt have to be replaced together with the map.
    survey.map = c.map;
    survey.fromFt = c.map.front().fromFt;
    survey.toFt = c.map.back().toFt;
    const RunwayHistory history = historyOf({survey});
    const FrictionMapLayout layout = frictionMapLayout(history, 540, 14);
    const std::vector<BoxMark> boxes = cellBoxes(frictionMap(history, 540, 14), layout);
    // The loop below reads c.boxes by the index of a drawn box, so the counts must agree first.
    // The boxes are also expected in the order of the case, from left to right.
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
    // Keeps white lines of two points with the same x, so horizontal lines and coloured ones do
    // not count.
    if (!white || line.points.size() != 2 || line.points[0].x != line.points[1].x) continue;
    down[line.points[0].x].emplace_back(line.points[0].y, line.points[1].y);
  }
  using Extent = std::vector<std::pair<double, double>>;
  const double top = layout.top, bottom = rowsBottom(layout);
  // Survey 2 is the newest and so the top row. It alone has edges at 250 and 750, so those lines
  // stop at its bottom, while 500 is an edge of all three rows and gets one line from top to
  // bottom.
  const double newestBottom = layout.rowTop(2) + layout.rowHeight;
  EXPECT_EQ(down[layout.x(0)], (Extent{{top, bottom}}));
  EXPECT_EQ(down[layout.x(500)], (Extent{{top, bottom}}));
  EXPECT_EQ(down[layout.x(1000)], (Extent{{top, bottom}}));
  EXPECT_EQ(down[layout.x(250)], (Extent{{top, newestBottom}})) << "the newest row's own edge";
  EXPECT_EQ(down[layout.x(750)], (Extent{{top, newestBottom}}));
  // The lookups above add an empty entry for an x they do not find, so their five keys exist by
  // now. A size of five therefore means there is no vertical white line at any other x.
  EXPECT_EQ(down.size(), 5u);

  constexpr double scale = 5;
  const PngImage image = imageOfMarks(marks, scale);
  const Pixel cell = pixelOf(chart_colours::mapCell[1]);
  // Only the two rows of 500-foot cells are sampled, halfway down each: 500 is where their cells
  // were joined, and 250 is the middle of a cell. In the newest row 250 is itself an edge.
  for (std::size_t survey = 0; survey < 2; ++survey) {
    const int y = static_cast<int>((layout.rowTop(survey) + layout.rowHeight / 2) * scale);
    const Pixel edge = image.at(static_cast<int>(std::lround(layout.x(500) * scale)), y);
    const Pixel inside = image.at(static_cast<int>(layout.x(250) * scale), y);
    EXPECT_LE(channelDistance(inside, cell), 2) << survey;
    // The line may cover just part of the pixel, so a clearly higher red than the cell's is asked
    // for, not pure white.
    EXPECT_GT(edge.red, cell.red + 30) << survey << ": the grid between two joined cells";
  }
}

RunwayLogEntry workOn(long day, LoggedWork work) {
  RunwayLogEntry entry;
  entry.date = dateOfDays(day);
  entry.work = work;
  return entry;
}

// A work lies between the surveys before it and those of its day and after: a line across the
// cells there, named right of them. One before every survey, or among surveys the map does not
// show, has no place; traffic is no work.
TEST(FrictionMap, MarksEachWorkAsANamedLineBetweenTheRows) {
  struct Work {
    long day;
    LoggedWork work;
  };
  struct Expected {
    int rowsAbove;  // the line's place: under this many rows, from the top
    const char* name;
  };
  struct Case {
    const char* name;
    std::size_t surveys;  // 100 days apart from day 0
    std::vector<Work> works;
    std::vector<Expected> expected;
  };
  // In the first case the rows from the top are days 300, 200, 100 and 0. The removal on day 150
  // lies under two of them; the grooving on day 300 counts as before that day's survey, so it lies
  // under one. In the last case days 1000 to 6900 are shown: day 950 falls on the bottom edge,
  // under all 60 rows, and day 550 has no place.
  const Case cases[] = {
      {"a removal between two surveys, a grooving on a survey's day, traffic",
       4,
       {{150, LoggedWork::rubberRemoval}, {300, LoggedWork::grooving}, {120, LoggedWork::traffic}},
       {{2, "RUBBER REMOVAL"}, {1, "GROOVING"}}},
      {"two works between the same surveys",
       3,
       {{110, LoggedWork::resurfacing}, {120, LoggedWork::other}},
       {{1, "RESURFACING"}, {1, "OTHER WORK"}}},
      {"after the newest survey, and before every survey",
       3,
       {{250, LoggedWork::rubberRemoval}, {-10, LoggedWork::grooving}},
       {{0, "RUBBER REMOVAL"}}},
      {"among the surveys not shown, and just before the oldest shown",
       70,
       {{550, LoggedWork::rubberRemoval}, {950, LoggedWork::grooving}},
       {{60, "GROOVING"}}},
  };
  for (const Case& c : cases) {
    std::vector<SurveySummary> surveys;
    for (std::size_t i = 0; i < c.surveys; ++i) {
      surveys.push_back(surveyWith(20000 + 100 * static_cast<long>(i), {above, marginal}));
    }
    RunwayHistory history = historyOf(std::move(surveys));
    for (const Work& work : c.works) history.log.push_back(workOn(20000 + work.day, work.work));
    // A case may list its works out of date order, as the first does with traffic on day 120. The
    // expected lines are in date order, so the layout's works can be compared with them index by
    // index.
    std::sort(history.log.begin(), history.log.end(),
              [](const RunwayLogEntry& a, const RunwayLogEntry& b) {
                return daysOf(a.date) < daysOf(b.date);
              });
    const FrictionMapLayout layout = frictionMapLayout(history, 540, 300);
    const ChartMarks marks = frictionMap(history, 540, 300);
    ASSERT_EQ(layout.works.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const MapWork& work = layout.works[i];
      const double y = layout.top + c.expected[i].rowsAbove * layout.rowHeight;
      EXPECT_EQ(work.work.name, c.expected[i].name) << c.name;
      EXPECT_DOUBLE_EQ(work.y, y) << c.name << ": " << work.work.name;
      const bool lined =
          std::any_of(marks.lines.begin(), marks.lines.end(), [&](const LineMark& line) {
            return line.points.size() == 2 && line.points[0].y == y && line.points[1].y == y &&
                   line.points[0].x == layout.left && line.points[1].x == layout.right &&
                   channelDistance(pixelOf(line.colour), pixelOf(chart_colours::work)) == 0;
          });
      EXPECT_TRUE(lined) << c.name << ": " << work.work.name;
      ASSERT_TRUE(work.box) << c.name << ": " << work.work.name;
      const ChartBox& box = *work.box;
      EXPECT_GE(box.left, layout.right) << c.name << ": right of the cells";
      EXPECT_LE(box.right, marks.width) << c.name;
      // A name may stand up to 10 away from its line, which leaves room for two works at the same
      // y, as in the second case, to be named without overlapping.
      EXPECT_LE(std::abs((box.top + box.bottom) / 2 - y), 10) << c.name << ": beside its line";
      EXPECT_LE(testing::documentTextWidth(work.work.name, 6.5), box.right - box.left) << c.name;
      EXPECT_TRUE(hasText(marks, work.work.name)) << c.name;
      // Each earlier work had its box asserted in its own pass of the outer loop, so it can be
      // dereferenced here.
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(overlap(box, *layout.works[j].box)) << c.name << ": " << work.work.name;
      }
    }
  }
}

}  // namespace
}  // namespace musurvey

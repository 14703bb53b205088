// The status table that opens the history's web page, in headless chromium: most urgent first,
// each runway linked to its section, the state in its flag's colour, and the whole table within
// a desk's and a 390-pixel phone's width, so that nothing of it lies off the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/chart_colours.h"
#include "charts/history_page.h"
#include "history/calendar_days.h"
#include "history/history_text.h"
#include "support/browser.h"
#include "support/chart_fixtures.h"
#include "support/png_image.h"
#include "support/program_run.h"
#include "support/runway_histories.h"

namespace musurvey {
namespace {

using testing::channelDistance;
using testing::Pixel;
using testing::pixelOf;
using testing::PngImage;

// A survey of 0 to 9000 ft with every third at `margin` above the planning level and one flagged
// length.
SurveySummary survey(const std::string& airport, const std::string& runway, CalendarDate date,
                     double margin, Flag flag) {
  SurveySummary s = testing::surveyWithMargin(daysOf(date), margin);
  s.survey.airport = airport;
  s.survey.runway = runway;
  s.runs = 1;
  (flag == Flag::immediate    ? s.immediateFt
   : flag == Flag::corrective ? s.correctiveFt
                              : s.marginalFt) = flag == Flag::none ? 0 : 1500;
  s.map = {{0, 9000, MapCell::abovePlanningLevel}};
  s.path = airport.substr(0, 1) + runway + isoDateText(date) + ".csv";
  return s;
}

// Five runways: one of each state, the longest airport name a HEADER holds, and a log whose
// traffic makes one runway overdue.
std::vector<RunwayHistory> fiveRunways() {
  const std::string longName = "INTERNATIONAL AIRPORT OF THE NORTHERN LAKES";
  std::vector<SurveySummary> surveys;
  struct Runway {
    std::string airport, runway;
    double margin;
    Flag state;
  };
  const Runway runways[] = {
      {"LAKESIDE REGIONAL", "09", 4, Flag::corrective},
      {"LAKESIDE REGIONAL", "27", 12, Flag::none},
      {longName, "04L/22R", -2, Flag::immediate},
      {longName, "13", 20, Flag::marginal},
      {"HILLTOP", "18", 30, Flag::none},
  };
  for (const Runway& r : runways) {
    for (int i = 0; i < 3; ++i) {
      surveys.push_back(survey(r.airport, r.runway, dateOfDays(daysOf({3, 1, 2026}) + 90 * i),
                               r.margin + 2 * (2 - i), i == 2 ? r.state : Flag::none));
    }
  }
  RunwayLogEntry traffic;
  traffic.airport = "LAKESIDE REGIONAL";
  traffic.runway = "09";
  traffic.work = LoggedWork::traffic;
  traffic.date = {1, 1, 2025};
  traffic.landingsPerDay = 250;  // a survey every week: overdue
  const std::vector<RunwayLogEntry> log = {traffic};
  return runwayHistories(
      surveys, [](const auto&, const auto&) { return false; },
      HistoryRules{CalendarDate{12, 1, 2026}, 8}, log);
}

class HistoryStatusInBrowser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    histories_ = new std::vector<RunwayHistory>(fiveRunways());
    views_ = new testing::PageViews(
        testing::viewPageAt(historyHtml(*histories_, 0, {}), deskWidth, phoneWidth, 900));
    desk_ = &views_->wide;
    phone_ = &views_->narrow;
  }
  static void TearDownTestSuite() {
    delete views_;
    delete histories_;
  }

  static constexpr int deskWidth = 1280;
  static constexpr int phoneWidth = 390;
  static std::vector<RunwayHistory>* histories_;
  static testing::PageViews* views_;
  static testing::BrowserView* desk_;
  static testing::BrowserView* phone_;
};

std::vector<RunwayHistory>* HistoryStatusInBrowser::histories_ = nullptr;
testing::PageViews* HistoryStatusInBrowser::views_ = nullptr;
testing::BrowserView* HistoryStatusInBrowser::desk_ = nullptr;
testing::BrowserView* HistoryStatusInBrowser::phone_ = nullptr;

TEST_F(HistoryStatusInBrowser, TheStatusComesFirstMostUrgentFirstEachRunwayLinkedToItsSection) {
  ASSERT_EQ(desk_->status, 0) << desk_->err;
  const std::string& dom = desk_->dom;
  const std::size_t table = dom.find("<table class=\"status\">");
  ASSERT_NE(table, std::string::npos) << dom;
  EXPECT_LT(table, dom.find("<section"));
  EXPECT_NE(dom.find("Status as of 2026-12-01, most urgent first"), std::string::npos);
  // The most days overdue first: the runway below the planning level, due on its newest survey
  // (2026-08-28), then the one whose weekly survey was due on 2026-09-04; then by the earlier
  // due date, every third falling 8 Mu a year from another margin.
  const std::vector<std::string> order = {
      "INTERNATIONAL AIRPORT OF THE NORTHERN LAKES, runway 04L/22R", "LAKESIDE REGIONAL, runway 09",
      "LAKESIDE REGIONAL, runway 27", "INTERNATIONAL AIRPORT OF THE NORTHERN LAKES, runway 13",
      "HILLTOP, runway 18"};
  std::size_t at = table;
  for (const std::string& name : order) {
    const std::size_t found = dom.find(name + "</a>", at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
    // The link's target is the section of that runway.
    const std::size_t href = dom.rfind("href=\"#", found);
    const std::string id = dom.substr(href + 7, dom.find('"', href + 7) - href - 7);
    const std::string heading = "<h2 id=\"" + id + "\">";
    const std::size_t section = dom.find(heading);
    ASSERT_NE(section, std::string::npos) << id;
    EXPECT_EQ(section + heading.size(), dom.find(name, section)) << id;
    EXPECT_EQ(dom.rfind("<section class=\"runway\">", section), dom.rfind("<section", section));
  }
}

// The header row's grey (#eee) first seen from the top of the screenshot: the status table's.
// Its right end must be the table's right border with the page's white beyond it, within the
// screen: a table wider than the screen is cut at the edge, its header grey up to the last pixel.
TEST_F(HistoryStatusInBrowser, TheTableFitsTheWidthOfADeskAndOfAPhone) {
  const Pixel headerGrey{238, 238, 238}, white{255, 255, 255};
  for (const testing::BrowserView* view : {desk_, phone_}) {
    const PngImage shot(view->screenshotPng);
    ASSERT_GT(shot.width(), 0) << view->err;
    // The first row with 60 pixels of that grey side by side (the edges of letters are grey too,
    // but never as many in a row).
    int row = -1, left = -1, right = -1;
    for (int y = 0; y < shot.height() && row < 0; ++y) {
      int run = 0;
      for (int x = 0; x < shot.width(); ++x) {
        run = channelDistance(shot.at(x, y), headerGrey) <= 2 ? run + 1 : 0;
        if (run == 60) row = y;
      }
    }
    ASSERT_GE(row, 0) << shot.width() << ": no header row";
    for (int x = 0; x < shot.width(); ++x) {
      if (channelDistance(shot.at(x, row), headerGrey) > 2) continue;
      if (left < 0) left = x;
      right = x;
    }
    EXPECT_LT(right, shot.width() - 4) << shot.width() << ": the table runs off the screen";
    for (int x = right + 3; x < shot.width(); ++x) {
      EXPECT_LE(channelDistance(shot.at(x, row), white), 2) << shot.width() << " x " << x;
    }
    // It takes the page's width: as much room on its right as on its left.
    EXPECT_NEAR(left, shot.width() - 1 - right, 4) << shot.width();

    // Each flagged state is shown in its flag's colour, below the header and above the first
    // runway's section (whose tables have no colour).
    for (Flag state : {Flag::immediate, Flag::corrective, Flag::marginal}) {
      const Pixel colour = pixelOf(chart_colours::flagCell[static_cast<std::size_t>(state)]);
      int seen = 0;
      for (int y = row; y < std::min(shot.height(), row + 400); ++y) {
        for (int x = left; x <= right; ++x) seen += channelDistance(shot.at(x, y), colour) <= 2;
      }
      EXPECT_GT(seen, 100) << shot.width() << ": state " << static_cast<int>(state);
    }
  }
}

}  // namespace
}  // namespace musurvey

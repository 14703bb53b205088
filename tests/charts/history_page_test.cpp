#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "charts/friction_map.h"
#include "charts/history_page.h"
#include "charts/web_page.h"
#include "support/browser.h"
#include "support/chart_fixtures.h"
#include "support/host_files.h"
#include "support/png_image.h"
#include "support/program_run.h"
#include "support/runway_histories.h"

namespace musurvey {
namespace {

using testing::channelDistance;
using testing::hostFonts;
using testing::Pixel;
using testing::pixelOf;
using testing::PngImage;

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// Every URL the page's markup names in an attribute or a style, but the SVG namespace (a name,
// never fetched).
std::vector<std::string> namedUrls(const std::string& html) {
  static const std::regex url(
      R"re((?:src|href|action|data|poster)\s*=\s*"([^"]*)"|url\(([^)]*)\))re");
  std::vector<std::string> urls;
  for (auto match = std::sregex_iterator(html.begin(), html.end(), url);
       match != std::sregex_iterator(); ++match) {
    urls.push_back((*match)[1].matched ? (*match)[1].str() : (*match)[2].str());
  }
  return urls;
}

class HistoryPageInBrowser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    histories_ = new std::vector<RunwayHistory>(testing::exampleHistories());
    HistoryLinks links;
    const SurveySummary& newest = histories_->front().surveys.back();
    links[newest.path] = {"surveys/10072601.09L", "surveys/10072601.09L.pdf"};
    html_ = new std::string(historyHtml(*histories_, 2, links));
    views_ = new testing::PageViews(testing::viewPageAt(*html_, width, phoneWidth, 2400));
    view_ = &views_->wide;
    phoneView_ = &views_->narrow;
  }
  static void TearDownTestSuite() {
    delete views_;
    delete html_;
    delete histories_;
  }

  static constexpr int width = 800;
  static constexpr int phoneWidth = 375;
  static std::vector<RunwayHistory>* histories_;
  static std::string* html_;
  static testing::PageViews* views_;
  static testing::BrowserView* view_;
  static testing::BrowserView* phoneView_;
};

std::vector<RunwayHistory>* HistoryPageInBrowser::histories_ = nullptr;
std::string* HistoryPageInBrowser::html_ = nullptr;
testing::PageViews* HistoryPageInBrowser::views_ = nullptr;
testing::BrowserView* HistoryPageInBrowser::view_ = nullptr;
testing::BrowserView* HistoryPageInBrowser::phoneView_ = nullptr;

TEST_F(HistoryPageInBrowser, TheDomHasASectionWithATableMapAndTrendPerRunway) {
  ASSERT_EQ(view_->status, 0) << view_->err;
  const std::string& dom = view_->dom;
  EXPECT_EQ(count(dom, "<section class=\"runway\">"), 2u);
  EXPECT_EQ(count(dom, "<table class=\"surveys\">"), 2u);
  EXPECT_EQ(count(dom, "class=\"friction-map\""), 2u);
  EXPECT_EQ(count(dom, "class=\"trend-chart\""), 2u);
  // A row per survey, the status's header and a row per runway, and the charts' texts as text.
  EXPECT_EQ(count(dom, "<tr>"), 2u + 8u + 2u + 3u);
  EXPECT_NE(dom.find(">FRICTION MAP, NEWEST SURVEY ON TOP</text>"), std::string::npos);
  EXPECT_NE(dom.find(">2026-10-07</text>"), std::string::npos);
  EXPECT_NE(dom.find(">MIDDLE THIRD</text>"), std::string::npos);
  EXPECT_NE(dom.find("<a href=\"surveys/10072601.09L\">report</a>"), std::string::npos);
  EXPECT_NE(dom.find("<a href=\"surveys/10072601.09L.pdf\">PDF</a>"), std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos);
}

TEST_F(HistoryPageInBrowser, ThePageNamesNoOutsideAddressAndAsksForNothing) {
  EXPECT_EQ(view_->requestsOffFile, std::vector<std::string>{});
  for (const std::string& url : namedUrls(view_->dom)) {
    EXPECT_EQ(url.find("//"), std::string::npos) << url;
    EXPECT_EQ(url.find(':'), std::string::npos) << url;
  }
  // The only "http" in the file is the SVG namespace.
  EXPECT_EQ(count(*html_, "http:") + count(*html_, "https:"),
            count(*html_, "xmlns=\"http://www.w3.org/2000/svg\""));
}

// The first map on the screen is 09L's. On a desk it is as wide as the window less the page's
// padding of 16 pixels on each side; on a phone's narrow screen (padding 8) it keeps its width
// of 560 points at a pixel each and scrolls sideways, its cells beyond the screen unseen. Its top
// is found by its column of grey (point 2, not obtained in any survey); then every cell is where
// the map's layout puts it.
TEST_F(HistoryPageInBrowser, TheScreenshotShowsEachMapCellInItsColourOnADeskAndAPhone) {
  struct Screen {
    const char* name;
    const testing::BrowserView* view;
    int width;
    int padding;
  };
  const RunwayHistory& history = histories_->front();
  const double rows = static_cast<double>(history.surveys.size());
  const FrictionMapLayout layout = frictionMapLayout(history, webChartWidth, 14 * rows);
  const Pixel grey = pixelOf(chart_colours::mapCell[0]);
  for (const Screen& screen :
       {Screen{"desk", view_, width, 16}, Screen{"phone", phoneView_, phoneWidth, 8}}) {
    const PngImage shot(screen.view->screenshotPng);
    ASSERT_EQ(shot.width(), screen.width) << screen.name << ": " << screen.view->err;
    const double scale =
        std::clamp(screen.width - 2.0 * screen.padding, webChartWidth, 960.0) / webChartWidth;
    const auto screenX = [&](double feet) {
      return static_cast<int>(screen.padding + layout.x(feet) * scale);
    };
    // The first ten pixels of grey one under the other (a table's border is one pixel high).
    const int greyX = screenX(1250);
    int top = 0;
    for (int run = 0; top + run < shot.height() && run < 10;) {
      if (channelDistance(shot.at(greyX, top + run), grey) <= 3) {
        ++run;
      } else {
        top += run + 1;
        run = 0;
      }
    }
    ASSERT_LT(top + 10, shot.height()) << screen.name << ": no grey column";
    const double rowHeight = layout.rowHeight * scale;
    for (std::size_t survey = 0; survey < history.surveys.size(); ++survey) {
      const std::size_t fromTop = history.surveys.size() - 1 - survey;
      const int y = static_cast<int>(top + (static_cast<double>(fromTop) + 0.5) * rowHeight);
      for (int p = 1; p <= testing::examplePoints; ++p) {
        const Rgb& expected =
            chart_colours::mapCell[static_cast<std::size_t>(testing::exampleCell(survey, p))];
        const int x = screenX(500.0 * p + 250);
        if (x >= shot.width()) continue;
        const Pixel shown = shot.at(x, y);
        EXPECT_LE(channelDistance(shown, pixelOf(expected)), 3)
            << screen.name << ", survey " << survey << " point " << p << ": " << shown.red << ","
            << shown.green << "," << shown.blue;
      }
    }
  }
}

// The check of the network log sees a page that fetches: without it, an empty list proves nothing.
TEST(HistoryPage, TheRequestCheckSeesAnImageFromOutside) {
  testing::ScratchDirectory scratch;
  testing::writeHostFile(scratch.path() / "fetching.html",
                         "<!DOCTYPE html><html><body><img src=\"http://probe.invalid/x.png\">"
                         "</body></html>");
  const testing::BrowserView view =
      testing::viewInChromium(scratch.path() / "fetching.html", 200, 100);
  EXPECT_EQ(view.requestsOffFile, std::vector<std::string>{"http://probe.invalid/x.png"})
      << view.err;
}

// Names from survey files are text, and a link is a path: nothing in a file becomes markup or a
// scheme.
TEST(HistoryPage, NamesAreEscapedAndLinksStayRelativePaths) {
  std::vector<RunwayHistory> histories = testing::exampleHistories();
  histories.resize(1);
  histories[0].airport = "<img src=x onerror=alert(1)>";
  histories[0].runway = "28\"><b>";
  HistoryLinks links;
  links[histories[0].surveys.back().path] = {"javascript:alert(1)", "a \"b\"/c.pdf"};
  const std::string html = historyHtml(histories, 0, links);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("href=\"./javascript%3Aalert%281%29\""), std::string::npos);
  EXPECT_NE(html.find("href=\"a%20%22b%22/c.pdf\""), std::string::npos);
}

// The charts' accessible names are the names as the page shows them: a screen reader once heard
// "O&#39;HARE &amp; MIDWAY", escaped twice. Read back from the DOM the browser built.
TEST(HistoryPage, TheChartsAccessibleNamesAreTheNamesAsWritten) {
  std::vector<RunwayHistory> histories = testing::exampleHistories();
  histories.resize(1);
  histories[0].airport = "O'HARE & MIDWAY";
  histories[0].runway = "09L";
  testing::ScratchDirectory scratch;
  testing::writeHostFile(scratch.path() / "history.html", historyHtml(histories, 0, {}));
  const testing::BrowserView view =
      testing::viewInChromium(scratch.path() / "history.html", 800, 600);
  ASSERT_EQ(view.status, 0) << view.err;
  // The DOM as serialized: an ampersand of an attribute's value is written "&amp;", once.
  for (const char* label : {"Friction map of O'HARE &amp; MIDWAY, runway 09L",
                            "Trend chart of O'HARE &amp; MIDWAY, runway 09L"}) {
    EXPECT_EQ(count(view.dom, std::string("aria-label=\"") + label + "\""), 1u)
        << label << "\n"
        << view.dom.substr(0, 4000);
  }
  EXPECT_EQ(count(view.dom, "&amp;amp;"), 0u);
  EXPECT_EQ(count(view.dom, "&amp;#39;"), 0u);
  EXPECT_EQ(count(view.dom, "\">O'HARE &amp; MIDWAY, runway 09L</h2>"), 1u);  // the heading
}

}  // namespace
}  // namespace musurvey

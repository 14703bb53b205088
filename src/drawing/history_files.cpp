#include "drawing/history_files.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "charts/friction_map.h"
#include "charts/surveys_shown.h"
#include "charts/trend_chart.h"
#include "drawing/chart_painter.h"
#include "drawing/marks_drawing.h"
#include "drawing/report_lines.h"
#include "drawing/surface_drawing.h"
#include "history/history_text.h"
#include "history/status_text.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

using namespace chart_colours;

constexpr double pageMargin = 36;
constexpr int tableColumns = 100;  // the text output's width
constexpr double largestTableSize = 8.5;
constexpr double statusShare = 0.15;  // of the first runway's page, for the status at most
constexpr double tableShare = 0.3;    // of a runway's page, for its table beside the charts
// The table's smallest size beside the charts: that of the map's dates, the charts' smallest type.
constexpr double smallestTableSize = 6;

// A line of the text output on a page; in a PDF, a link to the page `linkPage` (from 1) when
// it has one, by the name pageName gives the page (a link by number reaches only pages already
// drawn).
struct PageLine {
  std::string text;
  int linkPage = 0;
};

std::string pageName(int page) {
  return "runway-" + std::to_string(page);
}

std::vector<PageLine> pageLines(const std::vector<std::string>& texts) {
  std::vector<PageLine> lines;
  for (const std::string& text : texts) lines.push_back({text, 0});
  return lines;
}

// Lines of the text output, in DejaVu Sans Mono as small as 100 columns across the width need,
// and smaller when the lines would take more than `height`.
double drawTable(cairo_t* context, const std::vector<PageLine>& lines, const ChartBox& area,
                 double height, const DocumentFonts& fonts) {
  cairo_set_font_face(context, fonts.mono.get());
  cairo_set_font_size(context, 1);
  cairo_text_extents_t extents;
  cairo_text_extents(context, "0", &extents);
  const double byWidth = (area.right - area.left) / (tableColumns * extents.x_advance);
  const double byHeight = height / (std::max<std::size_t>(lines.size(), 1) * 1.2);
  const double size = std::min({largestTableSize, byWidth, byHeight});
  cairo_set_font_size(context, size);
  cairo_set_source_rgb(context, 0, 0, 0);
  double baseline = area.top + size;
  for (const PageLine& line : lines) {
    const std::string link = "dest='" + pageName(line.linkPage) + "'";
    if (line.linkPage > 0) cairo_tag_begin(context, CAIRO_TAG_LINK, link.c_str());
    cairo_move_to(context, area.left, baseline);
    cairo_show_text(context, line.text.c_str());
    if (line.linkPage > 0) cairo_tag_end(context, CAIRO_TAG_LINK);
    baseline += size * 1.2;
  }
  return baseline - size;
}

// What of a runway a page holds: its table, map and trend chart, or the table alone on one page
// and the map and trend chart on the next when the table would not stay readable beside them.
enum class RunwayPart { whole, table, charts };

bool tableHasAPageOfItsOwn(const std::vector<PageLine>& table, double height) {
  return static_cast<double>(table.size()) * smallestTableSize * 1.2 > height * tableShare;
}

// The line that stands in the drawn table for the surveys the charts leave out too.
std::string leftOutLine(const RunwayHistory& history) {
  const std::size_t older = firstSurveyShown(history);
  if (older == 0) return "";
  return std::to_string(older) + (older == 1 ? " older survey" : " older surveys") +
         " not shown; the text output and --csv hold every survey";
}

// The runway's table as drawn: the rows of the surveys the map and the trend chart show.
std::vector<PageLine> drawnTable(const RunwayHistory& history) {
  return pageLines(
      textLines(runwayHistoryText(history, firstSurveyShown(history), leftOutLine(history))));
}

// The first page opens with the status of every runway (`status`, each line linked to its
// runway's page); the others have none. The runway's first page is the one its links reach.
void drawRunwayPage(cairo_t* context, const RunwayHistory& history, int page, RunwayPart part,
                    const std::vector<PageLine>& table, double width, double height,
                    const std::string& footer, const std::vector<PageLine>& status,
                    const DocumentFonts& fonts) {
  Painter paint(context, fonts, 1);
  paint.fill({0, 0, width, height}, white);
  const double left = pageMargin;
  const double right = width - pageMargin;
  const double room = right - left;
  double top = pageMargin;
  if (!status.empty()) {
    top = drawTable(context, status, {left, top, right, height}, height * statusShare, fonts) + 16;
  }
  const std::string title =
      history.airport + (history.airport.empty() ? "" : "   ") + "RUNWAY " + history.runway;
  const std::string destination = "name='" + pageName(page) + "'";
  if (part != RunwayPart::charts) cairo_tag_begin(context, CAIRO_TAG_DEST, destination.c_str());
  paint.text(paint.fitted(title, room, 14, 8), left, top + 12, black);
  if (part != RunwayPart::charts) cairo_tag_end(context, CAIRO_TAG_DEST);
  double y = top + 24;

  if (part != RunwayPart::charts) {
    const double tableHeight =
        part == RunwayPart::whole ? height * tableShare : height - pageMargin - 14 - y;
    y = drawTable(context, table, {left, y, right, height}, tableHeight, fonts) + 16;
  }
  if (part != RunwayPart::table) {
    cairo_save(context);
    cairo_translate(context, left, y);
    const ChartMarks map = frictionMap(history, room, height * 0.2);
    drawMarks(context, map, fonts);
    cairo_restore(context);
    y += map.height + 16;

    const double trendHeight = std::clamp(height - pageMargin - 14 - y, 160.0, 320.0);
    cairo_save(context);
    cairo_translate(context, left, y);
    drawMarks(context, trendChart(history, room, trendHeight), fonts);
    cairo_restore(context);
  }
  if (!footer.empty()) {
    paint.font(8);
    paint.text(footer, left, height - pageMargin + 10, textGrey);
  }
}

// "2 files skipped" under the last runway, as the text output ends.
std::string skippedText(int skippedFiles) {
  if (skippedFiles <= 0) return "";
  return std::to_string(skippedFiles) + (skippedFiles == 1 ? " FILE" : " FILES") + " SKIPPED";
}

// The date of the newest survey, which dates the drawing.
CalendarDate newestDate(std::span<const RunwayHistory> histories) {
  CalendarDate newest{1, 1, 1970};
  for (const RunwayHistory& history : histories) {
    for (const SurveySummary& survey : history.surveys) {
      if (daysOf(survey.survey.date) > daysOf(newest)) newest = survey.survey.date;
    }
  }
  return newest;
}

}  // namespace

std::string historyDrawing(ChartFormat format, std::span<const RunwayHistory> histories,
                           int skippedFiles, PaperSize paper, const DocumentFonts& fonts) {
  const double width = paper.width;
  const double height = paper.height;
  std::vector<PageLine> status;
  for (const OverviewLine& line : statusOverviewLines(histories, runwayStatuses(histories))) {
    status.push_back({line.text, line.runway ? static_cast<int>(*line.runway) + 1 : 0});
  }
  // The status opens the first runway's page while its lines fit in statusShare of it at the
  // table's size; the status of more runways has a page of its own in front.
  const bool statusPage =
      static_cast<double>(status.size()) * largestTableSize * 1.2 > height * statusShare;
  struct RunwayPage {
    std::size_t runway;
    RunwayPart part;
  };
  std::vector<std::vector<PageLine>> tables;
  std::vector<RunwayPage> runwayPages;
  for (std::size_t runway = 0; runway < histories.size(); ++runway) {
    tables.push_back(drawnTable(histories[runway]));
    if (tableHasAPageOfItsOwn(tables.back(), height)) {
      runwayPages.push_back({runway, RunwayPart::table});
      runwayPages.push_back({runway, RunwayPart::charts});
    } else {
      runwayPages.push_back({runway, RunwayPart::whole});
    }
  }
  const std::size_t first = statusPage ? 1 : 0;  // the page of the first runway
  const std::size_t pages = std::max<std::size_t>(runwayPages.size(), 1) + first;
  auto drawPage = [&](cairo_t* context, std::size_t page) {
    const std::string footer = page + 1 == pages ? skippedText(skippedFiles) : "";
    if (histories.empty()) {
      Painter paint(context, fonts, 1);
      paint.fill({0, 0, width, height}, white);
      paint.font(12);
      paint.text("NO SURVEY MATCHES", pageMargin, pageMargin + 12, black);
      if (!footer.empty()) {
        paint.font(8);
        paint.text(footer, pageMargin, pageMargin + 30, textGrey);
      }
      return;
    }
    if (statusPage && page == 0) {
      Painter paint(context, fonts, 1);
      paint.fill({0, 0, width, height}, white);
      drawTable(context, status, {pageMargin, pageMargin, width - pageMargin, height},
                height - 2 * pageMargin, fonts);
      return;
    }
    const RunwayPage& shown = runwayPages[page - first];
    drawRunwayPage(context, histories[shown.runway], static_cast<int>(shown.runway) + 1, shown.part,
                   tables[shown.runway], width, height, footer,
                   page == 0 ? status : std::vector<PageLine>{}, fonts);
  };

  // A PNG and an SVG stack the pages; a PDF has one a page.
  return drawnBytes(
      format, width, height, height * static_cast<double>(pages),
      [&](cairo_t* context) {
        for (std::size_t page = 0; page < pages; ++page) {
          cairo_save(context);
          cairo_translate(context, 0, height * static_cast<double>(page));
          drawPage(context, page);
          cairo_restore(context);
        }
      },
      [&](cairo_surface_t* pdf, cairo_t* context) {
        describePdf(pdf, "Runway friction history", newestDate(histories));
        for (std::size_t page = 0; page < pages; ++page) {
          drawPage(context, page);
          cairo_show_page(context);
        }
      });
}

}  // namespace musurvey

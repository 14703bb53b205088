/*
 * Draws the comparison chart on a page turned on its side, for every format through the same
 * drawChartPage(). For a PDF a second callback also describes the file and adds the comparison's
 * text on upright pages.
 */
#include "drawing/compare_files.h"

#include <cairo-pdf.h>

#include <vector>

#include "charts/compare_chart.h"
#include "charts/compare_page.h"
#include "drawing/chart_painter.h"
#include "drawing/marks_drawing.h"
#include "drawing/report_lines.h"
#include "drawing/report_pages.h"
#include "drawing/surface_drawing.h"
#include "history/history_text.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

using namespace chart_colours;

constexpr double pageMargin = 36;

void drawChartPage(cairo_t* context, const SurveyComparison& comparison, double width,
                   double height, const DocumentFonts& fonts) {
  // Unit 1 makes the sizes below plain points, whatever the paper.
  Painter paint(context, fonts, 1);
  paint.fill({0, 0, width, height}, white);
  paint.text(paint.fitted(comparisonTitle(comparison), width - 2 * pageMargin, 14, 8), pageMargin,
             pageMargin + 12, black);
  cairo_save(context);
  // The chart's marks are placed from its own corner, so the origin moves below the title; the
  // restore undoes this. On Letter the chart gets 792 - 72 = 720 by 612 - 72 - 30 = 510 points.
  cairo_translate(context, pageMargin, pageMargin + 30);
  drawMarks(context, compareChart(comparison, width - 2 * pageMargin, height - 2 * pageMargin - 30),
            fonts);
  cairo_restore(context);
}

}  // namespace

std::string comparisonDrawing(ChartFormat format, const SurveyComparison& comparison,
                              PaperSize paper, const DocumentFonts& fonts) {
  const double width = paper.height;  // the chart's page on its side
  const double height = paper.width;
  return drawnBytes(
      format, width, height, height,
      [&](cairo_t* context) { drawChartPage(context, comparison, width, height, fonts); },
      [&](cairo_surface_t* pdf, cairo_t* context) {
        describePdf(pdf, "Comparison of two friction surveys", comparison.after.survey.date);
        drawChartPage(context, comparison, width, height, fonts);
        // The chart's page must be finished before the size changes, because cairo applies a new
        // size to the page being drawn and those after it.
        cairo_show_page(context);
        cairo_pdf_surface_set_size(pdf, paper.width, paper.height);
        drawReportPages(context, textLines(comparisonText(comparison)), paper, fonts);
      });
}

}  // namespace musurvey

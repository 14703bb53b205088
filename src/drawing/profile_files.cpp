/*
 * Turns an evaluated survey into the bytes of a file: a PDF document of cover, report pages and
 * chart, or the chart alone. The drawing is left to the page functions; the code here settles page
 * size, page order and PDF metadata. Report bytes are first split into lines and dated from the
 * first one, then take the same path as ready lines.
 */
#include "drawing/profile_files.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>

#include "drawing/cairo_handles.h"
#include "drawing/cover_page.h"
#include "drawing/profile_chart.h"
#include "drawing/report_lines.h"
#include "drawing/report_pages.h"
#include "drawing/surface_drawing.h"
#include "history/history_text.h"
#include "history/survey_summary.h"
#include "text/cp437.h"

namespace musurvey {
namespace {

// The report's date MM-DD-YYYY as the start of that day in ISO 8601, or nothing for another text.
std::optional<std::string> isoDayStart(const std::string& date) {
  const std::optional<CalendarDate> day = reportDate(date);
  if (!day) return std::nullopt;
  return isoDateText(*day) + "T00:00:00";
}

// The document is dated by its report, so that the same survey always gives the same bytes.
void describe(cairo_surface_t* pdf, const EvaluatedSurvey& survey) {
  const std::string title = "Friction evaluation, " + cp437::toUtf8(survey.settings.airportName) +
                            ", runway " + cp437::toUtf8(survey.data.runway) + ", " + survey.date;
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "musurvey " MUSURVEY_VERSION);
  // A date that cannot be read sets no creation date here, while the title still carries its text.
  if (const std::optional<std::string> created = isoDayStart(survey.date)) {
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, created->c_str());
  }
}

}  // namespace

std::string surveyDocumentPdf(const std::vector<std::string>& reportLines,
                              const EvaluatedSurvey& survey, PaperSize paper,
                              const DocumentFonts& fonts) {
  // The stream writes through this string's address, so it is declared before the surface and
  // destroyed after it.
  std::string bytes;
  Surface surface(
      cairo_pdf_surface_create_for_stream(appendBytes, &bytes, paper.width, paper.height));
  drawOn(surface.get(), [&](cairo_t* context) {
    describe(surface.get(), survey);
    const SurveySummary summary = summarizeDataSet(
        survey.settings, survey.data, reportDate(survey.date).value_or(CalendarDate{}));
    const EvaluationSummary findings =
        summarizeEvaluation(survey.data, survey.settings.averagingInterval);
    drawCoverPage(context, coverText(survey, summary, findings), paper, fonts);
    drawReportPages(context, reportLines, paper, fonts);
    // Set before the chart draws anything, so that the new size holds for its page: 612 x 792
    // becomes 792 x 612.
    cairo_pdf_surface_set_size(surface.get(), paper.height, paper.width);
    drawProfileChart(context, survey, fonts, paper.height, paper.width, &summary);
    cairo_show_page(context);
  });
  return bytes;
}

std::string surveyDocumentOfReport(const std::string& reportBytes, const SessionSettings& settings,
                                   const TestDataSet& data, PaperSize paper,
                                   const DocumentFonts& fonts) {
  const std::vector<std::string> lines = reportPageLines(reportBytes);
  // Five blanks and then the date: "     03-07-2024" yields "03-07-2024". The empty check comes
  // first because front() needs a line; without the blanks the date stays empty.
  const bool dated = !lines.empty() && lines.front().starts_with("     ");
  const EvaluatedSurvey survey{settings, data, dated ? lines.front().substr(5) : ""};
  return surveyDocumentPdf(lines, survey, paper, fonts);
}

std::string profileChartFile(ChartFormat format, const EvaluatedSurvey& survey, PaperSize paper,
                             const DocumentFonts& fonts) {
  const double width = paper.height;  // turned on its side
  const double height = paper.width;
  const auto drawChart = [&](cairo_t* context) {
    drawProfileChart(context, survey, fonts, width, height);
    cairo_show_page(context);
  };
  return drawnBytes(format, width, height, height, drawChart,
                    [&](cairo_surface_t* pdf, cairo_t* context) {
                      // Metadata belongs to the PDF surface, so it is set here and not in the
                      // shared drawChart.
                      describe(pdf, survey);
                      drawChart(context);
                    });
}

// Width and height are used as given, not swapped as for a paper; no summary is passed, so no
// summary box is drawn.
std::string profileChartPng(const EvaluatedSurvey& survey, double width, double height,
                            double pixelsPerPoint, const DocumentFonts& fonts) {
  return pngBytes(width, height, pixelsPerPoint, [&](cairo_t* context) {
    drawProfileChart(context, survey, fonts, width, height);
  });
}

}  // namespace musurvey

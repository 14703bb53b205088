/*
 * Builds the web page of a survey comparison: its title, the chart as inline SVG and the text
 * output, set between the shared start and end of a page.
 */
#include "charts/compare_page.h"

#include "charts/compare_chart.h"
#include "charts/marks_svg.h"
#include "charts/web_page.h"
#include "history/history_text.h"
#include "text/printable_text.h"

namespace musurvey {

std::string comparisonTitle(const SurveyComparison& comparison) {
  const SurveyIdentity& after = comparison.after.survey;
  // The result is plain text, so a caller that writes markup must escape it. Without an airport
  // the gap after it is dropped too.
  return printableText(after.airport) + (after.airport.empty() ? "" : "   ") + "RUNWAY " +
         printableText(after.runway) + "   " + isoDateText(comparison.before.survey.date) +
         " AND " + isoDateText(after.date);
}

std::string comparisonHtml(const SurveyComparison& comparison) {
  std::string html = webPageStart("Comparison of two friction surveys");
  html +=
      "<h1>" + xmlEscaped(comparisonTitle(comparison)) + "</h1>\n<section class=\"comparison\">\n";
  html += webChart(svgOfMarks(compareChart(comparison, webChartWidth, 300), "compare-chart",
                              "The worst run at every point, before and after"));
  // Made printable first and escaped last, so that the escaping covers the text as it will stand
  // in the page.
  html += "<div class=\"table\"><pre>" + xmlEscaped(printableText(comparisonText(comparison))) +
          "</pre></div>\n</section>\n";
  html += webPageEnd();
  return html;
}

}  // namespace musurvey

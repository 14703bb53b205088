/*
 * Builds the whole history page as one string, from the page start through a section per runway to
 * the page end. Each section joins a survey table, two charts turned from marks into inline SVG,
 * and the list of trend lines. The helpers return finished HTML fragments that are only
 * concatenated, so text from survey data has to be escaped before it reaches them. The links are
 * looked up by each survey's path, and a survey without an entry simply shows none.
 */
#include "profile/history_page.h"

#include <cctype>
#include <string>
#include <string_view>

#include "history/history_text.h"
#include "profile/friction_map.h"
#include "profile/marks_svg.h"
#include "profile/trend_chart.h"
#include "profile/web_page.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

// Escaping comes last, so it covers whatever printableText yields and its entities are not altered
// afterwards.
std::string escaped(std::string_view text) {
  return xmlEscaped(printableText(text));
}

std::string optionalRounded(const std::optional<double>& value, int decimals) {
  return value ? roundedText(*value, decimals) : "";
}

// Inserts the text as it is, because the survey cell carries link markup; callers escape anything
// that comes from a file.
std::string cell(const std::string& text, bool textual = false) {
  return std::string(textual ? "<td class=\"text\">" : "<td>") + text + "</td>";
}

// A relative link as an attribute: every byte that is not plainly safe in a path percent-encoded,
// so that no name can end the attribute or become a scheme.
std::string hrefOf(const std::string& link) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string href;
  // A colon before the first slash, or with no slash at all, could read as a scheme: "a:b.txt"
  // becomes "./a%3Ab.txt", while "d/a:b" gets no prefix.
  if (link.find(':') != std::string::npos && link.find('/') > link.find(':')) href = "./";
  for (unsigned char c : link) {
    // The byte is unsigned because isalnum is undefined for negative values, and so that c >> 4
    // stays within 0 to 15.
    const bool safe = std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
    if (safe) {
      href += static_cast<char>(c);
    } else {
      href += '%';
      // High half first, then low: a space, 0x20, gives "%20".
      href += hex[c >> 4];
      href += hex[c & 15];
    }
  }
  return href;
}

std::string linksOf(const SurveySummary& survey, const HistoryLinks& links) {
  const auto found = links.find(survey.path);
  if (found == links.end()) return "";
  std::string html;
  if (!found->second.report.empty()) {
    html += "<a href=\"" + hrefOf(found->second.report) + "\">report</a>";
  }
  if (!found->second.document.empty()) {
    // The separating space is added only when a report link precedes this one.
    if (!html.empty()) html += " ";
    html += "<a href=\"" + hrefOf(found->second.document) + "\">PDF</a>";
  }
  return html;
}

std::string surveyTable(const RunwayHistory& history, const HistoryLinks& links) {
  std::string html =
      "<div class=\"table\"><table class=\"surveys\">\n<thead><tr>"
      "<th class=\"text\">Date</th><th>Device</th><th class=\"text\">Speed</th><th>Runs</th>"
      "<th>From ft</th><th>To ft</th><th>First third</th><th>Middle third</th>"
      "<th>Last third</th><th>Lowest average</th><th>At ft</th><th>!! ft</th><th>** ft</th>"
      "<th>* ft</th><th class=\"text\">Survey</th></tr></thead>\n<tbody>\n";
  // Surveys are held oldest first, so walking backwards puts the newest on top, as the note above
  // the table says.
  for (auto survey = history.surveys.rbegin(); survey != history.surveys.rend(); ++survey) {
    const SurveySummary& s = *survey;
    html += "<tr>" + cell(isoDateText(s.survey.date), true) +
            cell(std::to_string(s.survey.deviceNumber)) +
            cell(std::string(speedWord(s.survey.speed)), true) + cell(std::to_string(s.runs)) +
            cell(fileNumberText(s.fromFt)) + cell(fileNumberText(s.toFt));
    for (Third third : thirds) {
      html += cell(optionalRounded(s.thirdAverage[static_cast<std::size_t>(third)], 1));
    }
    // The start distance means something only with a lowest average, so both cells stay blank
    // together and the later columns keep their place.
    html += cell(s.lowestAverage ? fileNumberText(*s.lowestAverage) : "") +
            cell(s.lowestAverage ? fileNumberText(s.lowestAverageFromFt) : "") +
            cell(fileNumberText(s.immediateFt)) + cell(fileNumberText(s.correctiveFt)) +
            cell(fileNumberText(s.marginalFt));
    // The path is escaped before the links are appended; escaping the joined text would turn the
    // anchors into visible markup.
    std::string file = escaped(s.path);
    const std::string linked = linksOf(s, links);
    if (!linked.empty()) file += " " + linked;
    html += cell(file, true) + "</tr>\n";
  }
  html += "</tbody></table></div>\n";
  return html;
}

std::string trendList(const RunwayHistory& history) {
  std::string html = "<ul class=\"trend\">\n";
  for (const ThirdTrend& trend : history.trends) {
    html += "<li>" + std::string(thirdName(trend.third)) + " third: ";
    if (!trend.slopePerYear) {
      html += "too few surveys";
    } else {
      html += roundedText(*trend.slopePerYear, 2) + " Mu a year over " +
              std::to_string(trend.surveys) + " surveys from " + isoDateText(trend.firstDate) +
              " to " + isoDateText(trend.lastDate);
      // Tests the unrounded slope, so a slight fall that rounds to zero does not get this remark.
      if (*trend.slopePerYear >= 0) html += ", rising or level";
      if (trend.planningLevelDate) {
        html += "; maintenance-planning level about " + isoDateText(*trend.planningLevelDate) +
                " (estimate)";
      }
      if (trend.minimumLevelDate) {
        html += "; minimum level about " + isoDateText(*trend.minimumLevelDate) + " (estimate)";
      }
    }
    html += "</li>\n";
  }
  html += "</ul>\n";
  return html;
}

}  // namespace

std::string historyHtml(std::span<const RunwayHistory> histories, int skippedFiles,
                        const HistoryLinks& links) {
  std::string html = webPageStart("Runway friction history");
  html += "<h1>Runway friction history</h1>\n";
  if (histories.empty()) html += "<p>No survey matches.</p>\n";
  for (const RunwayHistory& history : histories) {
    const std::string name = escaped(history.airport) + (history.airport.empty() ? "" : ", ") +
                             "runway " + escaped(history.runway);
    html += "<section class=\"runway\">\n<h2>" + name + "</h2>\n";
    html += "<p class=\"note\">" + std::to_string(history.surveys.size()) +
            (history.surveys.size() == 1 ? " survey" : " surveys") +
            ", newest first; the trend at " + std::string(speedWord(history.speed)) + " MPH.";
    if (!history.duplicates.empty()) {
      html += " Not counted, as the same rows as another survey:";
      for (const std::string& path : history.duplicates) html += " " + escaped(path);
      html += ".";
    }
    html += "</p>\n" + surveyTable(history, links);
    // The map allows a row at most 14 points, so 14 per row gives each its full height: 10 rows
    // ask for 140.
    const double rows = static_cast<double>(frictionMapRows(history));
    html += "<h3>Friction map</h3>\n" +
            webChart(svgOfMarks(frictionMap(history, webChartWidth, 14 * rows), "friction-map",
                                "Friction map of " + printableText(name)));
    html += "<h3>Trend</h3>\n" +
            webChart(svgOfMarks(trendChart(history, webChartWidth, 300), "trend-chart",
                                "Trend chart of " + printableText(name)));
    html += trendList(history) + "</section>\n";
  }
  if (skippedFiles > 0) {
    html += "<p class=\"note\">" + std::to_string(skippedFiles) +
            (skippedFiles == 1 ? " file" : " files") + " skipped.</p>\n";
  }
  html += webPageEnd();
  return html;
}

}  // namespace musurvey

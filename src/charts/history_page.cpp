/*
 * Writes the friction history of one or more runways as a single web page. historyHtml computes
 * the statuses once, puts the status table first and then a section per runway with its survey
 * table, friction map, trend chart, trend list and due list. The helpers each return a piece of
 * finished markup, so text from the records is escaped where it enters a piece and not again
 * later. A runway's index in the histories ties its status, its section and the link between them
 * together.
 */
#include "charts/history_page.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "charts/chart_colours.h"
#include "charts/friction_map.h"
#include "charts/marks_svg.h"
#include "charts/trend_chart.h"
#include "charts/web_page.h"
#include "history/history_text.h"
#include "history/status_text.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

// Made printable before it is escaped, so that the escaping sees the characters that will really
// be written.
std::string escaped(std::string_view text) {
  return xmlEscaped(printableText(text));
}

std::string optionalRounded(const std::optional<double>& value, int decimals) {
  return value ? roundedText(*value, decimals) : "";
}

// The text goes in as markup, unescaped, because some cells hold links and spans; callers escape
// what comes from a record.
std::string cell(const std::string& text, bool textual = false) {
  return std::string(textual ? "<td class=\"text\">" : "<td>") + text + "</td>";
}

// A relative link as an attribute: every byte that is not plainly safe in a path percent-encoded,
// so that no name can end the attribute or become a scheme.
std::string hrefOf(const std::string& link) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string href;
  // A colon before any slash would read as the end of a scheme, and a missing slash counts as
  // later, since npos is the largest value. So a:b.html becomes ./a%3Ab.html, while dir/a:b.html
  // gets no prefix.
  if (link.find(':') != std::string::npos && link.find('/') > link.find(':')) href = "./";
  // Taken as unsigned, so that a byte above 127 shifts to an index from 0 to 15. A percent sign is
  // encoded too, so the link must come as a raw path, not one already encoded.
  for (unsigned char c : link) {
    const bool safe = std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
    if (safe) {
      href += static_cast<char>(c);
    } else {
      href += '%';
      // High half first, then the low one: a space, 0x20, gives %20.
      href += hex[c >> 4];
      href += hex[c & 15];
    }
  }
  return href;
}

std::string linksOf(const SurveySummary& survey, const HistoryLinks& links) {
  // Links are found by the survey's path exactly as the history holds it; a survey without an
  // entry gets no links.
  const auto found = links.find(survey.path);
  if (found == links.end()) return "";
  std::string html;
  if (!found->second.report.empty()) {
    html += "<a href=\"" + hrefOf(found->second.report) + "\">report</a>";
  }
  if (!found->second.document.empty()) {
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
  // The history holds its surveys oldest first, so walking it backwards puts the newest on top.
  for (auto survey = history.surveys.rbegin(); survey != history.surveys.rend(); ++survey) {
    const SurveySummary& s = *survey;
    html += "<tr>" + cell(isoDateText(s.survey.date), true) +
            cell(std::to_string(s.survey.deviceNumber)) +
            cell(std::string(speedWord(s.survey.speed)), true) + cell(std::to_string(s.runs)) +
            cell(fileNumberText(s.fromFt)) + cell(fileNumberText(s.toFt));
    // The thirds must come in the order of the three column headings, and a third without an
    // average still gets its empty cell, or the later columns would shift.
    for (Third third : thirds) {
      html += cell(optionalRounded(s.thirdAverage[static_cast<std::size_t>(third)], 1));
    }
    // The place of the lowest average is shown only together with the average, as without one it
    // has nothing to refer to.
    html += cell(s.lowestAverage ? fileNumberText(*s.lowestAverage) : "") +
            cell(s.lowestAverage ? fileNumberText(s.lowestAverageFromFt) : "") +
            cell(fileNumberText(s.immediateFt)) + cell(fileNumberText(s.correctiveFt)) +
            cell(fileNumberText(s.marginalFt));
    // Only the path is escaped. The links are markup already and are added afterwards, since
    // escaping them would show their tags as text.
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
    const std::string since = sinceText(trend.cycle);
    // Without a slope there are no rate, count or dates to give, but the clauses on surveys left
    // out and on the levels are still added below.
    if (!trend.slopePerYear) {
      html += "too few surveys" + (since.empty() ? "" : " " + since);
    } else {
      html += roundedText(*trend.slopePerYear, 2) + " Mu a year over " +
              std::to_string(trend.surveys) + " surveys from " + isoDateText(trend.firstDate) +
              " to " + isoDateText(trend.lastDate);
      if (!since.empty()) html += ", " + since;
      // A slope of exactly 0 counts as level, so just a falling trend goes without this remark.
      if (*trend.slopePerYear >= 0) html += ", rising or level";
    }
    if (const std::string leftOut = leftOutText(trend.cycle); !leftOut.empty()) {
      html += "; " + leftOut;
    }
    // Once the trend is below the minimum level, the planning level's clause is dropped and the
    // minimum's stands alone.
    if (trend.minimumReach != LevelReach::belowNow) {
      const std::string planning =
          levelText(trend.planningReach, trend.planningLevelDate, history.asOf, "planning");
      if (!planning.empty()) html += "; " + planning;
    }
    const std::string minimum =
        levelText(trend.minimumReach, trend.minimumLevelDate, history.asOf, "minimum");
    if (!minimum.empty()) html += "; " + minimum;
    html += "</li>\n";
  }
  html += "</ul>\n";
  return html;
}

// The colour of a state as a style: the flag's cell colour of the profile and the map; none
// for a survey without a flag.
std::string stateStyle(Flag state) {
  // Tested before the state is used as an index into the cell colours, so that an unflagged survey
  // leaves its cell plain.
  if (state == Flag::none) return "";
  const Rgb& colour = chart_colours::flagCell[static_cast<std::size_t>(state)];
  char style[48];
  // Channels run from 0 to 1. Rounding takes 0.5 to 128, written 80, and the two-digit format
  // keeps a channel of 0 as 00, so that the colour has its six digits.
  const auto byte = [](double channel) { return static_cast<int>(std::lround(channel * 255)); };
  std::snprintf(style, sizeof style, " style=\"background:#%02x%02x%02x\"", byte(colour.red),
                byte(colour.green), byte(colour.blue));
  return style;
}

std::string sectionId(std::size_t runway) {
  // Made from the position and not from the name, which may be empty or hold characters unfit for
  // an id. The status table and the section headings must both pass the index in the histories, or
  // the links would lead to the wrong runway.
  return "runway-" + std::to_string(runway + 1);
}

// The status of every runway, most urgent first, each linked to its section; its cells wrap so
// that it takes a phone's width without scrolling sideways.
std::string statusTable(std::span<const RunwayHistory> histories,
                        std::span<const RunwayStatus> statuses) {
  std::string html =
      "<table class=\"status\">\n<thead><tr><th class=\"text\">Runway</th>"
      "<th class=\"text\">State</th><th class=\"text\">Due</th><th>Days overdue</th></tr>"
      "</thead>\n<tbody>\n";
  // The order is a list of indices, so the histories and statuses themselves stay as they are and
  // statuses[i] remains that of histories[i].
  for (std::size_t i : statusOrder(histories, statuses)) {
    const RunwayHistory& history = histories[i];
    const RunwayStatus& status = statuses[i];
    // A date is not broken at its hyphens.
    const auto date = [](const CalendarDate& day) {
      return "<span class=\"date\">" + isoDateText(day) + "</span>";
    };
    const std::string survey =
        "next survey " + (status.nextSurveyDue ? date(*status.nextSurveyDue) : "none");
    std::string removal = "rubber removal ";
    // What the removal is due by is read only when there is a due date.
    if (status.removalDue) {
      removal +=
          date(*status.removalDue) + " by " + std::string(removalDueByName(status.removalDueBy));
    } else {
      removal += "none";
    }
    // The state's style goes inside the opening tag, which is why this cell is written out and not
    // made by cell().
    html += "<tr><td class=\"text name\"><a href=\"#" + sectionId(i) + "\">" +
            escaped(history.airport) + (history.airport.empty() ? "" : ", ") + "runway " +
            escaped(history.runway) + "</a></td><td class=\"text state\"" +
            stateStyle(status.state) + ">" + std::string(stateName(status.state)) + "</td>" +
            cell(survey + "; " + removal, true) +
            cell(status.overdueDays ? std::to_string(*status.overdueDays) : "") + "</tr>\n";
  }
  html += "</tbody></table>\n";
  return html;
}

// What is due on one runway, as the text output's lines say it.
std::string dueList(const RunwayHistory& history, const RunwayStatus& status) {
  // The status texts are plain text and are escaped here.
  return "<h3>Due as of " + isoDateText(history.asOf) +
         "</h3>\n<ul class=\"due\">\n<li>next survey " + escaped(nextSurveyText(status)) +
         "</li>\n<li>rubber removal " + escaped(removalText(status, history.asOf)) +
         "</li>\n<li>overdue: " + escaped(overdueText(status)) + "</li>\n<li>newest survey " +
         isoDateText(status.newestSurvey) + ": " + escaped(stateText(status)) + "</li>\n</ul>\n";
}

}  // namespace

std::string historyHtml(std::span<const RunwayHistory> histories, int skippedFiles,
                        const HistoryLinks& links) {
  std::string html = webPageStart("Runway friction history");
  html += "<h1>Runway friction history</h1>\n";
  if (histories.empty()) html += "<p>No survey matches.</p>\n";
  // One status per history, at the same index; the table and the sections below both rely on that.
  const std::vector<RunwayStatus> statuses = runwayStatuses(histories);
  if (!histories.empty()) {
    // The first history's date stands for the whole table, so the histories are expected to share
    // one date. It can be read only because the list is not empty.
    html += "<h2 id=\"status\">Status as of " + isoDateText(histories.front().asOf) +
            ", most urgent first</h2>\n" + statusTable(histories, statuses);
  }
  for (std::size_t i = 0; i < histories.size(); ++i) {
    const RunwayHistory& history = histories[i];
    // As text, for the charts' accessible names, which the SVG escapes as attributes; as markup
    // for the heading.
    const std::string shownName = printableText(history.airport) +
                                  (history.airport.empty() ? "" : ", ") + "runway " +
                                  printableText(history.runway);
    // Printable already, so it is only escaped here.
    const std::string name = xmlEscaped(shownName);
    html += "<section class=\"runway\">\n<h2 id=\"" + sectionId(i) + "\">" + name + "</h2>\n";
    html += "<p class=\"note\">" + std::to_string(history.surveys.size()) +
            (history.surveys.size() == 1 ? " survey" : " surveys") +
            ", newest first; the trend at " + std::string(speedWord(history.speed)) + " MPH.";
    if (!history.duplicates.empty()) {
      html += " Not counted, as the same rows as another survey:";
      for (const std::string& path : history.duplicates) html += " " + escaped(path);
      html += ".";
    }
    html += "</p>\n" + surveyTable(history, links);
    // 14 points for each row the map shows, not for each survey of the history. That equals the
    // map's tallest row, so 20 rows get 280 points and none is squeezed.
    const double rows = static_cast<double>(frictionMapRows(history));
    html += "<h3>Friction map</h3>\n" +
            webChart(svgOfMarks(frictionMap(history, webChartWidth, 14 * rows), "friction-map",
                                "Friction map of " + shownName));
    html += "<h3>Trend</h3>\n" + webChart(svgOfMarks(trendChart(history, webChartWidth, 300),
                                                     "trend-chart", "Trend chart of " + shownName));
    // Closes the section opened with the heading, after the lists that put the charts into words.
    html += trendList(history) + dueList(history, statuses[i]) + "</section>\n";
  }
  // Written even when no history matched, so that a page without runways still tells that files
  // were skipped.
  if (skippedFiles > 0) {
    html += "<p class=\"note\">" + std::to_string(skippedFiles) +
            (skippedFiles == 1 ? " file" : " files") + " skipped.</p>\n";
  }
  html += webPageEnd();
  return html;
}

}  // namespace musurvey

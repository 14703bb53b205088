#include "charts/web_page.h"

#include <string_view>

#include "charts/marks_svg.h"

namespace musurvey {
namespace {

// Readable from a phone's width up: the tables scroll sideways inside their own box, but for the
// status of the runways, whose cells wrap to take the page's width; the charts
// take the width, but on a screen narrower than 35rem keep that size (their texts stay
// readable) and scroll sideways too.
constexpr std::string_view style = R"(
body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 0 auto; padding: 1rem;
       max-width: 72rem; color: #222; background: #fff; line-height: 1.4; }
h1 { font-size: 1.5rem; margin: 0 0 0.5rem; }
h2 { font-size: 1.25rem; margin: 2rem 0 0.5rem; border-bottom: 2px solid #444; }
h3 { font-size: 1rem; margin: 1.25rem 0 0.25rem; }
.table { overflow-x: auto; }
table { border-collapse: collapse; font-size: 0.85rem; white-space: nowrap; }
th, td { border: 1px solid #bbb; padding: 0.2rem 0.45rem; text-align: right; }
th { background: #eee; }
td.text, th.text { text-align: left; }
pre { font-size: 0.8rem; }
.chart { overflow-x: auto; }
.chart svg { display: block; width: 100%; height: auto; min-width: 35rem; max-width: 60rem; }
ul.trend, ul.due { padding-left: 1.25rem; }
table.status { width: 100%; white-space: normal; }
table.status td.name { overflow-wrap: anywhere; }
table.status span.date { white-space: nowrap; }
table.status td.state { font-weight: bold; }
p.note { color: #555; font-size: 0.9rem; }
@media (max-width: 40rem) {
  body { padding: 0.5rem; }
  table, pre { font-size: 0.7rem; }
  h1 { font-size: 1.2rem; }
}
)";

}  // namespace

std::string webPageStart(const std::string& title) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n<title>" +
      xmlEscaped(title) + "</title>\n<style>";
  html += style;
  html += "</style>\n</head>\n<body>\n";
  return html;
}

std::string webChart(const std::string& svg) {
  return "<div class=\"chart\">\n" + svg + "</div>\n";
}

std::string webPageEnd() {
  return "</body>\n</html>\n";
}

}  // namespace musurvey

/*
 * Cuts bytes or text into lines by eating a view from the front. A line end that closes the input
 * adds no empty line after it, and empty input gives no lines.
 */
#include "drawing/report_lines.h"

#include "text/cp437.h"

namespace musurvey {

std::vector<std::string> reportPageLines(std::string_view reportBytes) {
  std::vector<std::string> lines;
  while (!reportBytes.empty()) {
    // A CR with its LF is left for the search below, so a blank line stays an empty string.
    if (reportBytes.front() == '\r' && !reportBytes.starts_with("\r\n")) {
      reportBytes.remove_prefix(1);  // at the start of a line, where the row's return leads
      continue;
    }
    const std::size_t end = reportBytes.find("\r\n");
    lines.push_back(cp437::toUtf8(reportBytes.substr(0, end)));
    if (end == std::string_view::npos) break;
    reportBytes.remove_prefix(end + 2);
  }
  return lines;
}

std::vector<std::string> textLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace musurvey

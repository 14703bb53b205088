#pragma once

#include <string>

namespace musurvey {

// The start of a self-contained web page up to its opened body: UTF-8, a viewport for phones, a
// policy that lets the page fetch nothing and run no script, and the one style sheet of the
// history's and the comparison's pages. `title` is plain text.
std::string webPageStart(const std::string& title);

// The width in points of the charts of a page: drawn at one point to the CSS pixel on a phone,
// larger on a desk.
inline constexpr double webChartWidth = 560;

// A chart's SVG in the page's box for charts.
std::string webChart(const std::string& svg);

// The body and the page closed.
std::string webPageEnd();

}  // namespace musurvey

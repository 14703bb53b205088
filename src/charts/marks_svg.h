#pragma once

#include <string>

#include "charts/chart_marks.h"

namespace musurvey {

// The marks as an SVG element of their size in points, its texts as text (font-family DejaVu
// Sans, then any sans-serif), with `label` as its aria-label and `className` as its class.
std::string svgOfMarks(const ChartMarks& marks, const std::string& className,
                       const std::string& label);

// The text with &, <, >, " and ' written as XML's entities.
std::string xmlEscaped(const std::string& text);

}  // namespace musurvey

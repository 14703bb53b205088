/*
 * Collects the summary as label and value pairs before anything is drawn, because their number
 * decides the height of the frame. The drawing then walks the pairs from top to bottom, with
 * labels at the left and values against the right edge. All distances scale with the painter's
 * unit.
 */
#include "drawing/summary_box.h"

#include <string>
#include <vector>

#include "history/history_text.h"

namespace musurvey {
namespace {

struct SummaryLine {
  std::string label;
  std::string value;
};

std::string feetText(double feet) {
  return fileNumberText(feet) + " FT";
}

// A third's average to one decimal and its margin, signed: "48.3 (-3.7)".
std::string thirdText(const SurveySummary& summary, Third third) {
  const std::optional<double> average = summary.thirdAverage[static_cast<std::size_t>(third)];
  if (!average) return "NO READINGS";
  const double above = *margin(summary, third);
  // The sign is read from the rounded text, so it matches the digits shown; a text without a
  // minus, zero included, gets a plus.
  const std::string signedMargin = roundedText(above, 1);
  return roundedText(*average, 1) + " (" + (signedMargin.starts_with('-') ? "" : "+") +
         signedMargin + ")";
}

std::vector<SummaryLine> summaryLines(const SurveySummary& summary, int outsideReadings) {
  const SurveyIdentity& survey = summary.survey;
  std::vector<SummaryLine> lines{
      {"PLANNING LEVEL", fileNumberText(survey.maintenancePlanningLevel)},
      {"MINIMUM LEVEL", fileNumberText(survey.minimumLevel)},
      {"FIRST THIRD", thirdText(summary, Third::first)},
      {"MIDDLE THIRD", thirdText(summary, Third::middle)},
      {"LAST THIRD", thirdText(summary, Third::last)},
  };
  // Without a lowest average there is no start to name, so the second row is left out and the box
  // is one row shorter.
  if (summary.lowestAverage) {
    lines.push_back({"LOWEST AVERAGE", fileNumberText(*summary.lowestAverage)});
    lines.push_back({"  FROM", feetText(summary.lowestAverageFromFt)});
  } else {
    lines.push_back({"LOWEST AVERAGE", "NONE"});
  }
  if (outsideReadings > 0) {
    lines.push_back({"OUTSIDE 0 TO 99", std::to_string(outsideReadings) +
                                            (outsideReadings == 1 ? " READING" : " READINGS")});
  }
  lines.push_back({"!!  IMMEDIATE", feetText(summary.immediateFt)});
  lines.push_back({"**  CORRECTIVE", feetText(summary.correctiveFt)});
  lines.push_back({"*   MARGINAL", feetText(summary.marginalFt)});
  return lines;
}

}  // namespace

double drawSummaryBox(Painter& paint, const SurveySummary& summary, int outsideReadings,
                      const ChartBox& area) {
  using namespace chart_colours;
  const double u = paint.unit();
  const double inner = 5 * u;
  const double lineHeight = 10 * u;
  const std::vector<SummaryLine> lines = summaryLines(summary, outsideReadings);
  // Head, rows and foot: ten rows give 18 + 100 + 4 = 122 units. The 18 must equal the 13 and 5
  // added to y below, which leaves the last baseline 4 units above the frame. The bottom of the
  // area is not consulted.
  const ChartBox box{area.left, area.top, area.right,
                     area.top + 18 * u + static_cast<double>(lines.size()) * lineHeight + 4 * u};
  paint.outline({box}, frameGrey, 0.6);
  double y = box.top + 13 * u;
  paint.font(9.5);
  paint.text(paint.fitted("SURVEY SUMMARY", box.right - box.left - 2 * inner, 9.5, 6),
             box.left + inner, y, black);
  y += 5 * u;
  const double width = box.right - box.left - 2 * inner;
  for (const SummaryLine& line : lines) {
    y += lineHeight;
    paint.font(7.5);
    // The value is fitted first, to at most 55 percent of the width; the label then gets what the
    // measured value leaves, less a gap of 3 units, so a long label gives way to its value.
    const std::string value = paint.fitted(line.value, width * 0.55, 7.5, 5.5);
    paint.text(value, box.right - inner, y, black, 1);
    const double valueWidth = paint.textWidth(value);
    paint.text(paint.fitted(line.label, width - valueWidth - 3 * u, 7.5, 5.5), box.left + inner, y,
               textGrey);
  }
  return box.bottom;
}

}  // namespace musurvey

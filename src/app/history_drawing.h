#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "history/runway_trend.h"
#include "history/survey_comparison.h"

// The drawn forms of a runway's history and of a comparison of two surveys (-o OUT.pdf, .svg,
// .png or .html), chosen by the extension of the output file.
namespace musurvey {

enum class DrawnFormat { pdf, svg, png, html };

std::optional<DrawnFormat> drawnFormatOf(std::string_view fileName);

// The bytes of the drawn file, or a status and the problem (one line) when it cannot be drawn.
struct Drawing {
  std::string bytes;
  int status = 0;
  std::string problem;
};

// The history drawn for the output file `outputFile` ("-" for standard output): a web page links
// each survey to its report and document where they stand beside its survey file, relative to
// the page's folder. A PDF, SVG or PNG is drawn with the document's fonts on the host's paper.
Drawing drawHistory(DrawnFormat format, std::span<const RunwayHistory> histories, int skippedFiles,
                    const std::string& outputFile);
Drawing drawComparison(DrawnFormat format, const SurveyComparison& comparison);

}  // namespace musurvey

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/command_files.h"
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

Drawing drawHistory(DrawnFormat format, std::span<const RunwayHistory> histories, int skippedFiles,
                    CommandHost& host);
Drawing drawComparison(DrawnFormat format, const SurveyComparison& comparison, CommandHost& host);

}  // namespace musurvey

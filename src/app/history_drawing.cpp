#include "app/history_drawing.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/command_files.h"
#include "app/program.h"
#include "charts/compare_page.h"
#include "charts/history_page.h"
#include "documents/document_error.h"
#include "documents/document_font_files.h"
#include "documents/documents.h"
#include "documents/paper_size.h"
#include "platform/font_files.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;

ChartFormat chartFormatOf(DrawnFormat format) {
  switch (format) {
    case DrawnFormat::svg:
      return ChartFormat::svg;
    case DrawnFormat::png:
      return ChartFormat::png;
    default:
      return ChartFormat::pdf;
  }
}

// The path of `target` as a link from a page in `pageFolder`, or empty when there is no regular
// file at `target`.
std::string linkTo(const fs::path& target, const fs::path& pageFolder) {
  std::error_code failure;
  if (!fs::is_regular_file(target, failure)) return "";
  const fs::path from = fs::weakly_canonical(fs::absolute(pageFolder, failure), failure);
  const fs::path to = fs::weakly_canonical(fs::absolute(target, failure), failure);
  if (failure) return "";
  const fs::path relative = to.lexically_relative(from);
  return relative.empty() ? to.string() : relative.generic_string();
}

// The report and the document beside each survey file that is named NAME.csv: NAME and
// NAME.pdf, as the program saves them.
HistoryLinks linksOf(std::span<const RunwayHistory> histories, const std::string& outputFile) {
  const fs::path pageFolder =
      outputFile == standardStream ? fs::path(".") : fs::path(outputFile).parent_path();
  HistoryLinks links;
  for (const RunwayHistory& history : histories) {
    for (const SurveySummary& survey : history.surveys) {
      if (!survey.path.ends_with(".csv")) continue;
      const fs::path report = survey.path.substr(0, survey.path.size() - 4);
      SurveyLinks link{linkTo(report, pageFolder.empty() ? "." : pageFolder),
                       linkTo(report.string() + ".pdf", pageFolder.empty() ? "." : pageFolder)};
      if (!link.report.empty() || !link.document.empty()) links[survey.path] = std::move(link);
    }
  }
  return links;
}

// Draws through the document module with the document's fonts; a font or the module that is
// missing or cannot be read, or cairo failing, is the drawing's problem.
template <class Draw>
Drawing drawnWithFonts(Draw&& draw) {
  try {
    const DocumentFontFiles fonts = locateDocumentFonts(hostFontDirectories());
    return Drawing{draw(fonts), 0, ""};
  } catch (const DocumentError& failure) {
    return Drawing{"", exitNoFonts, std::string("musurvey: ") + failure.what()};
  }
}

}  // namespace

std::optional<DrawnFormat> drawnFormatOf(std::string_view fileName) {
  if (const std::optional<ChartFormat> chart = chartFormatOf(fileName)) {
    switch (*chart) {
      case ChartFormat::pdf:
        return DrawnFormat::pdf;
      case ChartFormat::svg:
        return DrawnFormat::svg;
      case ChartFormat::png:
        return DrawnFormat::png;
    }
  }
  if (outputExtensionOf(fileName) == "html") return DrawnFormat::html;
  return std::nullopt;
}

Drawing drawHistory(DrawnFormat format, std::span<const RunwayHistory> histories, int skippedFiles,
                    const std::string& outputFile) {
  if (format == DrawnFormat::html) {
    return Drawing{historyHtml(histories, skippedFiles, linksOf(histories, outputFile)), 0, ""};
  }
  return drawnWithFonts([&](const DocumentFontFiles& fonts) {
    return historyDrawingFile(chartFormatOf(format), histories, skippedFiles, hostPaperSize(),
                              fonts);
  });
}

Drawing drawComparison(DrawnFormat format, const SurveyComparison& comparison) {
  if (format == DrawnFormat::html) return Drawing{comparisonHtml(comparison), 0, ""};
  return drawnWithFonts([&](const DocumentFontFiles& fonts) {
    return comparisonDrawingFile(chartFormatOf(format), comparison, hostPaperSize(), fonts);
  });
}

}  // namespace musurvey

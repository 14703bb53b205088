#include "app/history_drawing.h"

#include "app/program.h"

namespace musurvey {
namespace {

Drawing notBuilt(DrawnFormat format) {
  static constexpr std::string_view names[] = {"PDF", "SVG", "PNG", "HTML"};
  return Drawing{"", exitNoFonts,
                 "musurvey: the " + std::string(names[static_cast<int>(format)]) +
                     " form of the history is not part of this build; -o OUT.txt, --csv and "
                     "--trend are"};
}

}  // namespace

std::optional<DrawnFormat> drawnFormatOf(std::string_view fileName) {
  const auto endsWith = [&](std::string_view extension) { return fileName.ends_with(extension); };
  if (endsWith(".pdf")) return DrawnFormat::pdf;
  if (endsWith(".svg")) return DrawnFormat::svg;
  if (endsWith(".png")) return DrawnFormat::png;
  if (endsWith(".html")) return DrawnFormat::html;
  return std::nullopt;
}

// The drawn forms are made in the document code (src/profile); until they are there, a drawn
// -o is refused with the status of a missing part of the installation.
Drawing drawHistory(DrawnFormat format, std::span<const RunwayHistory>, int, CommandHost&) {
  return notBuilt(format);
}

Drawing drawComparison(DrawnFormat format, const SurveyComparison&, CommandHost&) {
  return notBuilt(format);
}

}  // namespace musurvey

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace musurvey {

// A sheet of paper, upright, in PostScript points (1/72 inch).
struct PaperSize {
  std::string_view name;
  double width = 0;
  double height = 0;
};

inline constexpr PaperSize letterPaper{"Letter", 612, 792};
inline constexpr PaperSize a4Paper{"A4", 210 / 25.4 * 72, 297 / 25.4 * 72};

// The two fonts of the document, both from Debian's fonts-dejavu-core: DejaVu Sans Mono for the
// report's lines (one width for every character, so no column moves) and DejaVu Sans for the
// chart's texts.
struct DocumentFontFiles {
  std::string mono;
  std::string sans;
};

// What the survey documents of a session are drawn with, found once when the program starts:
// the host's paper and the fonts. Without the fonts or the document module no document is drawn,
// and `unavailable` says why, as the operator was told at the start.
struct DocumentSetup {
  PaperSize paper = letterPaper;
  std::optional<DocumentFontFiles> fonts;
  std::string unavailable;
};

}  // namespace musurvey

#pragma once

#include <string>
#include <vector>

namespace musurvey {

// The two fonts of the document, both from Debian's fonts-dejavu-core: DejaVu Sans Mono for the
// report's lines (one width for every character, so no column moves) and DejaVu Sans for the
// chart's texts.
struct DocumentFontFiles {
  std::string mono;
  std::string sans;
};

// Finds both fonts in the font folders, or throws DocumentError naming the one that is missing,
// its package and the folders searched.
DocumentFontFiles locateDocumentFonts(const std::vector<std::string>& fontDirectories);

}  // namespace musurvey

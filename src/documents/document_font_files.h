#pragma once

#include <string>
#include <vector>

#include "records/document_setup.h"

namespace musurvey {

// Finds both fonts in the font folders, or throws DocumentError naming the one that is missing,
// its package and the folders searched.
DocumentFontFiles locateDocumentFonts(const std::vector<std::string>& fontDirectories);

}  // namespace musurvey

#pragma once

#include <string>
#include <vector>

#include "profile/cairo_handles.h"
#include "profile/document_font_files.h"

namespace musurvey {

// The fonts loaded for drawing. Throws DocumentError when a file cannot be read as a font.
struct DocumentFonts {
  explicit DocumentFonts(const DocumentFontFiles& files);

  FontFace mono;
  FontFace sans;
};

}  // namespace musurvey

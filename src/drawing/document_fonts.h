#pragma once

#include <string>
#include <vector>

#include "documents/document_font_files.h"
#include "drawing/cairo_handles.h"

namespace musurvey {

// The fonts loaded for drawing. Throws DocumentError when a file cannot be read as a font.
struct DocumentFonts {
  explicit DocumentFonts(const DocumentFontFiles& files);

  FontFace mono;
  FontFace sans;
};

}  // namespace musurvey

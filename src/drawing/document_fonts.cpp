#include "drawing/document_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "documents/document_error.h"

namespace musurvey {
namespace {

// The face of one font file, which cairo opens itself; no font configuration is consulted.
FontFace loadFace(const std::string& path) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) checkCairo(CAIRO_STATUS_NO_MEMORY);
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, 0);
  FontFace face(cairo_ft_font_face_create_for_pattern(pattern));
  FcPatternDestroy(pattern);
  checkCairo(cairo_font_face_status(face.get()));
  // cairo reads the file only when a size of the face is first used: try one here, so that a
  // file that is no font shows now, with its name.
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, 10, 10);
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face.get(), &size, &identity, options);
  const cairo_status_t status = cairo_scaled_font_status(scaled);
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw DocumentError("the font file " + path + " cannot be read as a font");
  }
  return face;
}

}  // namespace

DocumentFonts::DocumentFonts(const DocumentFontFiles& files)
    : mono(loadFace(files.mono)), sans(loadFace(files.sans)) {}

}  // namespace musurvey

#pragma once

#include <cairo.h>

#include <memory>

namespace musurvey {

// Owners of cairo's reference-counted objects.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct FontFaceRelease {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;
using FontFace = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

// Throws DocumentError when cairo reports a failure of the surface or the context.
void checkCairo(cairo_status_t status);

}  // namespace musurvey

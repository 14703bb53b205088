#pragma once

#include <cairo.h>

#include <string>

#include "drawing/cairo_handles.h"
#include "platform/clock.h"

namespace musurvey {

// A cairo write function that appends the bytes to the std::string its closure points at.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length);

// Names a PDF surface's title and the program as its creator, and dates it by `day` (midnight),
// so that the same records always give the same bytes.
void describePdf(cairo_surface_t* pdf, const std::string& title, const CalendarDate& day);

// Draws on the surface and completes it: a file surface writes its last bytes when it is
// finished, an image is only flushed, to be written out after. Reports a failure of either.
template <class Draw>
void drawOn(cairo_surface_t* surface, Draw&& draw) {
  checkCairo(cairo_surface_status(surface));
  Context context(cairo_create(surface));
  draw(context.get());
  checkCairo(cairo_status(context.get()));
  context.reset();
  if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_surface_flush(surface);
  } else {
    cairo_surface_finish(surface);
  }
  checkCairo(cairo_surface_status(surface));
}

}  // namespace musurvey

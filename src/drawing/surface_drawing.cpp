/*
 * Gathers cairo's output in a string and fills in a PDF's metadata.
 */
#include "drawing/surface_drawing.h"

#include <cairo-pdf.h>

#include <cstdio>

namespace musurvey {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  // Cairo may deliver a file in several pieces, and they can hold zero bytes, so the length
  // counts.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void describePdf(cairo_surface_t* pdf, const std::string& title, const CalendarDate& day) {
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "musurvey " MUSURVEY_VERSION);
  char created[32];
  // Zero padding keeps the ISO 8601 form: 5 March 2024 gives 2024-03-05T00:00:00.
  std::snprintf(created, sizeof created, "%04d-%02d-%02dT00:00:00", day.year, day.month, day.day);
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, created);
}

}  // namespace musurvey

/*
 * Turns a failed cairo status into a DocumentError with cairo's own description; a success passes
 * without effect.
 */
#include "drawing/cairo_handles.h"

#include <string>

#include "documents/document_error.h"

namespace musurvey {

void checkCairo(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw DocumentError(std::string("the document could not be drawn: ") +
                        cairo_status_to_string(status));
  }
}

}  // namespace musurvey

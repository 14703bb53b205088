/*
 * Appends each chunk cairo writes to the std::string that closure must point to.
 */
#include "profile/surface_drawing.h"

namespace musurvey {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace musurvey

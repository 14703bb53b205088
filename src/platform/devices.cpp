#include "platform/devices.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"

namespace musurvey {

OutputFile& openedFile(OutputFile* file) {
  if (file == nullptr) raiseError(errnum::badFileNumber);
  return *file;
}

}  // namespace musurvey

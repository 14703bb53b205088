/*
 * Builds the exception from an error number alone, taking its message from errnum::standardText.
 */
#include "errors/raised_error.h"

#include "errors/error_numbers.h"

namespace musurvey {

RaisedError::RaisedError(int number)
    : std::runtime_error(std::string(errnum::standardText(number))), number_(number) {}

void raiseError(int number) {
  throw RaisedError(number);
}

}  // namespace musurvey

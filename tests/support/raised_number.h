#pragma once

#include "errors/raised_error.h"

namespace musurvey::testing {

// The error number that `step` raises, or 0 when it completes.
template <typename Step>
int raisedNumber(Step&& step) {
  try {
    step();
  } catch (const RaisedError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace musurvey::testing

#pragma once

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "text/output_channel.h"

namespace musurvey {

// Stands for a file or printer whose open the error trap passed over: every write fails as one
// to a channel that was never opened (52).
class UnopenedChannel : public OutputChannel {
 public:
  int lineWidth() const override { return 255; }
  bool fitsItems() const override { return false; }
  int column() const override { return 1; }
  void put(std::uint8_t) override { raiseError(errnum::badFileNumber); }
  void endLine() override { raiseError(errnum::badFileNumber); }
};

}  // namespace musurvey

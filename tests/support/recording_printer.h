#pragma once

#include <string>
#include <string_view>

#include "errors/raised_error.h"
#include "platform/devices.h"

namespace musurvey::testing {

// A printer port that keeps every byte that reached it and can be told to refuse a byte: the
// send that would deliver byte number `failAt` (counted from 0 over all bytes sent) raises
// `error` instead, `failures` times in a row, and delivers nothing of that send.
class RecordingPrinter : public PrinterPort {
 public:
  void send(std::string_view bytes) override {
    if (failures > 0 && received.size() + bytes.size() > failAt) {
      --failures;
      raiseError(error);
    }
    received += bytes;
    ++sends;
  }

  std::string received;
  int sends = 0;
  std::size_t failAt = 0;
  int failures = 0;
  int error = 27;
};

}  // namespace musurvey::testing

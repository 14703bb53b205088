#pragma once

#include <cstddef>
#include <string>

#include "errors/raised_error.h"
#include "platform/devices.h"

namespace musurvey::testing {

// A report file held in a string, with the column counting of a file channel. It can be told
// to refuse byte number `failAt` with `error`, `failures` times.
class StringFile : public OutputFile {
 public:
  int column() const override { return column_; }
  void put(std::uint8_t c) override {
    admit(1);
    bytes += static_cast<char>(c);
    if (c == '\r') {
      column_ = 1;
    } else if (c >= 32) {
      ++column_;
    }
  }
  void endLine() override {
    admit(2);
    bytes += "\r\n";
    column_ = 1;
  }

  std::string bytes;
  std::size_t failAt = 0;
  int failures = 0;
  int error = 61;

 private:
  void admit(std::size_t count) {
    if (failures > 0 && bytes.size() + count > failAt) {
      --failures;
      raiseError(error);
    }
  }
  int column_ = 1;
};

}  // namespace musurvey::testing

#pragma once

#include <cstdint>
#include <string_view>

#include "platform/devices.h"
#include "text/output_channel.h"

namespace musurvey {

inline constexpr int printerLineWidth = 102;

// The report on a parallel printer: 102 characters a line, with a line end of its own after a
// character written in the last column, and a line feed after every carriage return. Each text
// goes to the port in one send as soon as it is written. A send that fails leaves the column
// where the text began, so the step that the error trap repeats lays the text out the same way;
// a device file may then print a part of a line twice.
class PrinterChannel : public OutputChannel {
 public:
  explicit PrinterChannel(PrinterPort& port) : port_(port) {}

  int lineWidth() const override { return printerLineWidth; }
  bool fitsItems() const override { return true; }
  int column() const override { return column_; }
  void put(std::uint8_t character) override;
  void putText(std::string_view text) override;
  void endLine() override;

 private:
  PrinterPort& port_;
  int column_ = 1;
};

}  // namespace musurvey

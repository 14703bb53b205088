#pragma once

#include <cstdint>

#include "platform/devices.h"
#include "text/output_channel.h"

namespace musurvey {

inline constexpr int printerLineWidth = 102;

// The report on a parallel printer: 102 characters a line, with a line end of its own after a
// character written in the last column, and a line feed after every carriage return. Each
// character goes to the port as soon as it is written, so a step that the error trap repeats
// sends its characters again (a part of a line may be printed twice).
class PrinterChannel : public OutputChannel {
 public:
  explicit PrinterChannel(PrinterPort& port) : port_(port) {}

  int lineWidth() const override { return printerLineWidth; }
  bool fitsItems() const override { return true; }
  int column() const override { return column_; }
  void put(std::uint8_t character) override;
  void endLine() override;

 private:
  // Sends the line end that a full line owes (also when sending it failed the first time).
  void endFullLine();
  void sendLineEnd();

  PrinterPort& port_;
  int column_ = 1;
};

}  // namespace musurvey

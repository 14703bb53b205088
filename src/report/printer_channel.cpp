#include "report/printer_channel.h"

#include <string_view>

namespace musurvey {

void PrinterChannel::put(std::uint8_t character) {
  endFullLine();
  if (character == '\r') {
    sendLineEnd();
    return;
  }
  const char byte = static_cast<char>(character);
  port_.send(std::string_view(&byte, 1));
  if (character >= 32) {
    ++column_;
    endFullLine();
  } else if (character == '\b' && column_ > 1) {
    --column_;
  }
}

void PrinterChannel::endLine() {
  endFullLine();
  sendLineEnd();
}

void PrinterChannel::endFullLine() {
  if (column_ > printerLineWidth) sendLineEnd();
}

void PrinterChannel::sendLineEnd() {
  port_.send("\r\n");
  column_ = 1;
}

}  // namespace musurvey

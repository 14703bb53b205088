/*
 * Turns report text into the bytes a printer needs while tracking the column; put and endLine both
 * go through putText, the one place that sends to the port and moves column_.
 */
#include "report/printer_channel.h"

#include <string>

namespace musurvey {
namespace {

// The bytes that reach the printer for `text` written at `column`, and the column after them.
struct PrinterBytes {
  std::string bytes;
  int column;
};

PrinterBytes printerBytes(std::string_view text, int column) {
  PrinterBytes out{{}, column};
  out.bytes.reserve(text.size() + 2);
  for (char byte : text) {
    const auto character = static_cast<std::uint8_t>(byte);
    if (character == '\r') {
      out.bytes += "\r\n";
      out.column = 1;
      continue;
    }
    out.bytes += byte;
    // A character from 32 up takes one column: written at 102 it makes 103, so a line end follows
    // and the column is 1 again. Other control bytes leave the column alone, except backspace.
    if (character >= 32 && ++out.column > printerLineWidth) {
      out.bytes += "\r\n";
      out.column = 1;
    } else if (character == '\b' && out.column > 1) {
      --out.column;
    }
  }
  return out;
}

}  // namespace

void PrinterChannel::put(std::uint8_t character) {
  const char byte = static_cast<char>(character);
  putText(std::string_view(&byte, 1));
}

void PrinterChannel::putText(std::string_view text) {
  if (text.empty()) return;
  PrinterBytes out = printerBytes(text, column_);
  port_.send(out.bytes);
  column_ = out.column;
}

void PrinterChannel::endLine() {
  putText("\r");
}

}  // namespace musurvey

/*
 * Decodes UTF-8 one character at a time and copies its bytes, or puts a question mark in their
 * place.
 */
#include "text/printable_text.h"

#include <optional>

#include "text/cp437.h"

namespace musurvey {

std::string printableText(std::string_view utf8) {
  std::string shown;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    // nextUtf8 moves i forward; the copy below relies on that.
    const std::optional<char32_t> code = cp437::nextUtf8(utf8, i);
    if (!code || *code < 0x20 || *code == 0x7F || (*code >= 0x80 && *code < 0xA0)) {
      shown += '?';
    } else {
      shown.append(utf8.substr(start, i - start));
    }
  }
  return shown;
}

}  // namespace musurvey

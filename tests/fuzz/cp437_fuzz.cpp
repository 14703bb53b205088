// Code page 437 and UTF-8 on any bytes: no glyph is a control character, every byte comes back
// from its glyph (byte 0 shows as a blank and comes back as one), and typed UTF-8 text shows as it
// was typed.
#include "fuzz/fuzz_check.h"
#include "text/cp437.h"

using namespace musurvey;

namespace {

std::string nulAsBlank(std::string text) {
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);

  for (unsigned char c : bytes) {
    const char32_t glyph = cp437::toUnicode(c);
    fuzz::check(glyph >= 0x20 && (glyph < 0x7F || glyph > 0x9F), "no glyph is a control");
  }
  const std::string shown = cp437::toUtf8(bytes);
  fuzz::check(cp437::fromUtf8(shown) == nulAsBlank(bytes), "every byte comes back from its glyph");

  const std::string typed = cp437::fromUtf8(bytes);
  fuzz::check(typed.size() <= bytes.size(), "typed text is never longer than its UTF-8");
  fuzz::check(cp437::fromUtf8(cp437::toUtf8(typed)) == nulAsBlank(typed),
              "typed text shows as it was typed");
  return 0;
}

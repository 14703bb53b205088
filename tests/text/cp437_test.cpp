#include "text/cp437.h"

#include <gtest/gtest.h>

namespace musurvey {
namespace {

TEST(Cp437, EveryByteHasAGlyphThatMapsBack) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 32) continue;
    const char32_t glyph = cp437::toUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, 0x20u) << byte;  // never a control character
    EXPECT_NE(glyph, 0x7Fu) << byte;
    if (byte >= 128) {
      EXPECT_EQ(cp437::fromUnicode(glyph), byte) << byte;
    }
  }
}

TEST(Cp437, ControlBytesBecomeGlyphs) {
  EXPECT_EQ(cp437::toUtf8(std::string("\x1b[2J", 4)), "\u2190[2J");
  EXPECT_EQ(cp437::toUtf8("\r\n\x0c"), "\u266A\u25D9\u2640");
  EXPECT_EQ(cp437::toUtf8("\x82\xff"), "\u00E9\u00A0");
}

TEST(Cp437, TypedUnicodeKeepsWhatHasAForm) {
  EXPECT_EQ(cp437::fromUtf8("\u00E9t\u00E9"), "\x82t\x82");
  EXPECT_EQ(cp437::fromUtf8("a\u4E2Db"), "ab");        // no form: dropped
  EXPECT_EQ(cp437::fromUtf8("a\xC3"), "a");            // cut sequence dropped
  EXPECT_EQ(cp437::fromUtf8("\xE2\x96\x91"), "\xB0");  // light shade
}

TEST(Cp437, MalformedUtf8IsDropped) {
  EXPECT_EQ(cp437::fromUtf8("\xC1\x81"), "");          // overlong "A"
  EXPECT_EQ(cp437::fromUtf8("x\xC0\x80y"), "xy");      // overlong NUL
  EXPECT_EQ(cp437::fromUtf8("\xE0\x81\x81"), "");      // overlong in three bytes
  EXPECT_EQ(cp437::fromUtf8("\xED\xA0\x80"), "");      // a surrogate
  EXPECT_EQ(cp437::fromUtf8("\xF4\x90\x80\x80"), "");  // past the last code point
  EXPECT_EQ(cp437::fromUtf8("\xC3\xA9"), "\x82");      // the shortest form still counts
}

}  // namespace
}  // namespace musurvey

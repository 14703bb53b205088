#include "text/output_channel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace musurvey {
namespace {

// The column rule character by character, as a file counts it.
int columnOneByOne(int column, const std::string& text) {
  for (char c : text) {
    if (c == '\r') {
      column = 1;
    } else if (static_cast<std::uint8_t>(c) >= 32) {
      ++column;
    }
  }
  return column;
}

// The column is counted back from the last carriage return; a control character in any place of
// a text must count as it does alone.
TEST(ColumnAfter, CountsEveryPlaceOfAControlCharacterAsOneByOne) {
  const char controls[] = {'\r', '\n', '\f', '\0', '\x1f', '\t'};
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string plain(length, 'x');
    EXPECT_EQ(columnAfter(7, plain), 7 + static_cast<int>(length)) << "length " << length;
    for (std::size_t at = 0; at < length; ++at) {
      for (char control : controls) {
        std::string text = plain;
        text[at] = control;
        EXPECT_EQ(columnAfter(7, text), columnOneByOne(7, text))
            << "length " << length << ", control " << int{control} << " at " << at;
      }
    }
  }
}

TEST(ColumnAfter, TakesCharactersAbove127AndBlanksAsColumns) {
  EXPECT_EQ(columnAfter(1, "\xb0\xb1\xb2\xdb  \xff\x80"), 9);
  EXPECT_EQ(columnAfter(3, "  \r \x20"), 3);
}

}  // namespace
}  // namespace musurvey

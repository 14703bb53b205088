#include "platform/held_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace musurvey {
namespace {

// Every length is copied by a different route (bytes, two overlapping words of 2, 4 or 8 bytes,
// the library above 16); each must put down exactly its text after whatever came before, from
// a room that starts small enough to grow several times.
TEST(HeldBytes, AppendsEveryLengthExactlyAsAStringWould) {
  std::string source;
  for (int i = 0; i < 64; ++i) source += static_cast<char>('A' + i % 26 + (i / 26) * 6);
  HeldBytes held;
  held.reserve(3);
  std::string expected;
  for (std::size_t lead = 0; lead < 3; ++lead) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::string_view text = std::string_view(source).substr(lead, length);
      held.append(text);
      expected += text;
      ASSERT_EQ(held.view(), expected) << "lead " << lead << ", length " << length;
    }
  }
  EXPECT_EQ(held.size(), expected.size());
}

TEST(HeldBytes, TruncateKeepsTheFirstBytesAndAppendGoesOnAfterThem) {
  HeldBytes held;
  held.append("HEADER\r\n");
  held.truncate(20);  // nothing past the end to forget
  EXPECT_EQ(held.view(), "HEADER\r\n");
  held.truncate(3);
  held.append("LO");
  EXPECT_EQ(held.view(), "HEALO");
  held.clear();
  EXPECT_EQ(held.view(), "");
  held.append("1");
  EXPECT_EQ(held.view(), "1");
}

}  // namespace
}  // namespace musurvey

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

// A channel that keeps what it is given, one text at a time, on a line of the given width.
class KeptChannel : public OutputChannel {
 public:
  explicit KeptChannel(int width) : width_(width) {}
  int lineWidth() const override { return width_; }
  bool fitsItems() const override { return false; }
  int column() const override { return columnAfter(1, bytes); }
  void put(std::uint8_t character) override { bytes += static_cast<char>(character); }
  void endLine() override { bytes += "\r\n"; }

  std::string bytes;

 private:
  int width_;
};

TEST(Blanks, AreWrittenModuloTheLineWidthAndUpToATab) {
  struct Case {
    int width;
    const char* before;
    void (*write)(OutputChannel&);
    std::string written;
  };
  const Case cases[] = {
      {255, "", [](OutputChannel& c) { writeBlanks(c, 254); }, std::string(254, ' ')},
      {255, "", [](OutputChannel& c) { writeBlanks(c, 255); }, ""},
      {255, "", [](OutputChannel& c) { writeBlanks(c, 300); }, std::string(45, ' ')},
      {255, "", [](OutputChannel& c) { writeBlanks(c, -3); }, ""},
      {1000, "", [](OutputChannel& c) { writeBlanks(c, 600); }, std::string(600, ' ')},
      {255, "ab", [](OutputChannel& c) { tabTo(c, 6); }, "ab   "},
      {255, "ab", [](OutputChannel& c) { tabTo(c, 255); }, "ab" + std::string(252, ' ')},
      {255, "abcdefg", [](OutputChannel& c) { tabTo(c, 6); }, "abcdefg\r\n     "},
      {255, "abc\rx", [](OutputChannel& c) { tabTo(c, 4); }, "abc\rx  "},
  };
  for (const Case& c : cases) {
    KeptChannel channel(c.width);
    channel.bytes = c.before;
    c.write(channel);
    EXPECT_EQ(channel.bytes, c.written) << "width " << c.width << ", before \"" << c.before << '"';
  }
}

}  // namespace
}  // namespace musurvey

/*
 * Checks reading items and whole lines from file contents held in memory. Successive reads share
 * one InputFile and each continues where the last stopped, so the order of calls within a test is
 * part of what it checks.
 */
#include "text/text_file.h"

#include <gtest/gtest.h>

#include "errors/raised_error.h"

namespace musurvey {
namespace {

InputFile file(std::string bytes) {
  return InputFile{"TEST", std::move(bytes), 0};
}

TEST(FileItems, TextItemStopsAtACommaAndTheNextStartsAfterIt) {
  InputFile f = file("A, B\r\n");
  EXPECT_EQ(readTextItem(f), "A");
  EXPECT_EQ(readFileLine(f), " B");
}

// Blanks and the line end after the closing quote go with the item; otherwise the second read
// would not start at "next".
TEST(FileItems, QuotedTextKeepsCommas) {
  InputFile f = file("  \"X, Y\"  \r\nnext\r\n");
  EXPECT_EQ(readTextItem(f), "X, Y");
  EXPECT_EQ(readTextItem(f), "next");
}

// The blank before a line end, as printForm leaves it, does not count as a further empty item.
TEST(FileItems, NumberItemsInPrintForm) {
  InputFile f = file(" 2 \r\n 250 \r\n1,7\r\n");
  EXPECT_EQ(readNumberItem(f), 2);
  EXPECT_EQ(readNumberItem(f), 250);
  EXPECT_EQ(readNumberItem(f), 1);
  EXPECT_EQ(readNumberItem(f), 7);
}

// An empty line is returned, not skipped, and the last line needs no line end.
TEST(FileItems, WholeLinesKeepBlanksAndCommas) {
  InputFile f = file("FINDLAY, IRVINE, LTD. GRIPTESTER\r\n  lead\r\n\r\nlast");
  EXPECT_EQ(readFileLine(f), "FINDLAY, IRVINE, LTD. GRIPTESTER");
  EXPECT_EQ(readFileLine(f), "  lead");
  EXPECT_EQ(readFileLine(f), "");
  EXPECT_EQ(readFileLine(f), "last");
}

TEST(FileItems, ReadingPastTheEndRaises62) {
  // The unary plus turns each lambda into a plain function pointer; the list needs one common
  // type.
  for (auto read :
       {+[](InputFile& f) { readTextItem(f); }, +[](InputFile& f) { readNumberItem(f); },
        +[](InputFile& f) { readFileLine(f); }}) {
    InputFile empty = file("");
    try {
      read(empty);
      ADD_FAILURE() << "no error";
    } catch (const RaisedError& error) {
      EXPECT_EQ(error.number(), 62);
    }
    InputFile done = file("1\r\n");
    // This read also takes the line end, leaving nothing behind it, so even readFileLine must
    // raise instead of returning an empty line.
    readTextItem(done);
    EXPECT_THROW(read(done), RaisedError);
  }
}

TEST(FileItems, LoneLineFeedsCountAsLineEnds) {
  InputFile f = file("1\nA\n");
  EXPECT_EQ(readTextItem(f), "1");
  EXPECT_EQ(readFileLine(f), "A");
}

}  // namespace
}  // namespace musurvey

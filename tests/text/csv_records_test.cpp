// Comma-separated values: records with their lines, quoting both ways, and malformed text.
#include "text/csv_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace musurvey {
namespace {

using Fields = std::vector<std::string>;

// A record as the reader gave it, its fields copied.
struct Record {
  int line = 0;
  Fields fields;
  std::size_t fieldCount = 0;
};

// The next record of `reader` read into a room of `largest` fields, those it kept copied; nothing
// at the end of the text.
std::optional<Record> nextRecord(csv::FieldReader& reader, std::size_t largest = 100) {
  std::vector<std::string_view> room(largest);
  if (!reader.next(room)) return std::nullopt;
  const std::size_t kept = std::min(largest, reader.fieldCount());
  return Record{reader.line(), Fields(room.begin(), room.begin() + kept), reader.fieldCount()};
}

std::vector<Record> readRecords(std::string_view text) {
  csv::FieldReader reader(text);
  std::vector<Record> records;
  while (std::optional<Record> record = nextRecord(reader)) records.push_back(std::move(*record));
  return records;
}

TEST(CsvRecords, FieldsQuotesAndLineEnds) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Record> records;
  };
  const Case cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"LF alone and no end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"CR alone", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
      {"empty lines hold no record", "\r\na\r\n\r\n\nb\r\n", {{2, {"a"}}, {5, {"b"}}}},
      {"empty fields", ",,\r\n,", {{1, {"", "", ""}}, {2, {"", ""}}}},
      {"quoted comma and quotes", "\"O'HARE, \"\"NORTH\"\"\",x", {{1, {"O'HARE, \"NORTH\"", "x"}}}},
      {"quoted line ends stay and count as lines",
       "\"one\r\ntwo\nthree\",x\r\nnext",
       {{1, {"one\r\ntwo\nthree", "x"}}, {4, {"next"}}}},
      {"empty quoted field", "\"\",\"\"\r\n", {{1, {"", ""}}}},
      {"blanks are kept", " a , b \r\n", {{1, {" a ", " b "}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Record> records = readRecords(c.text);
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].line, c.records[i].line);
      EXPECT_EQ(records[i].fields, c.records[i].fields);
    }
  }
}

TEST(CsvRecords, MalformedTextNamesItsLine) {
  struct Case {
    std::string text;
    int line;
    std::string problem;
  };
  const Case cases[] = {
      {"a,b\r\n\"open,c\r\nd\r\n", 2, "a quoted field is not closed"},
      {"a\r\n\"x\"y,z\r\n", 2, "text after the closing quote of a field"},
      {"a\r\nb\r\n5\"O\r\n", 3, "a quote inside a field that does not start with one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    try {
      readRecords(c.text);
      ADD_FAILURE() << "no error";
    } catch (const csv::FormatError& error) {
      EXPECT_EQ(error.line(), c.line);
      EXPECT_EQ(error.what(), c.problem);
    }
  }
}

TEST(CsvRecords, FieldsAreQuotedOnlyWhenTheyNeedIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"09L", "09L"},
      {"", ""},
      {"DRY, 22 C", "\"DRY, 22 C\""},
      {"THE \"NEW\" ONE", "\"THE \"\"NEW\"\" ONE\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\n", "\"lf\n\""},
      {"a lone\rcarriage return", "\"a lone\rcarriage return\""},
      {" blanks ", " blanks "},
  };
  for (const auto& [field, written] : cases) {
    std::string out;
    csv::appendField(out, field);
    EXPECT_EQ(out, written);
    // And it reads back as it was.
    const auto records = readRecords(out + ",end");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields, (Fields{field, "end"}));
  }
}

// A record read with a bound keeps that many fields and counts the rest, so that a line of a
// million commas holds no million strings; the next record is read as usual.
TEST(CsvRecords, AReaderKeepsAtMostTheFieldsAskedForAndCountsThemAll) {
  const std::string text = "a,b\r\n" + std::string(1000000, ',') + "\r\n\"x,y\",z\r\n";
  csv::FieldReader reader(text);
  const std::optional<Record> header = nextRecord(reader);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->fields, (Fields{"a", "b"}));
  EXPECT_EQ(header->fieldCount, 2u);
  const std::optional<Record> wide = nextRecord(reader, 2);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->line, 2);
  EXPECT_EQ(wide->fields, (Fields{"", ""}));
  EXPECT_EQ(wide->fieldCount, 1000001u);
  const std::optional<Record> last = nextRecord(reader, 2);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->line, 3);
  EXPECT_EQ(last->fields, (Fields{"x,y", "z"}));
  EXPECT_FALSE(nextRecord(reader, 2));
}

// The fields read into the same room again and again are each time those of a fresh reading, as
// far as the record reaches: nothing of a longer or quoted record before it shows among them, and
// a field that held a doubled quote stays whole until the next record.
TEST(CsvRecords, FieldsReadIntoAgainHoldOnlyTheNewRecord) {
  const std::string text =
      "long field one,\"quoted, two\",three,four\r\n"
      "x\r\n"
      "\"\",b\r\n"
      "\"a\"\"b\",\"c\"\"d\"\"\",\r\n"
      "1,2,3,4,5,6\r\n"
      "last,";
  const std::vector<Record> fresh = readRecords(text);
  csv::FieldReader reader(text);
  std::vector<std::string_view> room(5);
  std::size_t read = 0;
  while (reader.next(room)) {
    ASSERT_LT(read, fresh.size());
    const Record& expected = fresh[read++];
    EXPECT_EQ(reader.line(), expected.line);
    EXPECT_EQ(reader.fieldCount(), expected.fieldCount);
    const std::size_t kept = std::min<std::size_t>(expected.fields.size(), 5);
    EXPECT_EQ(Fields(room.begin(), room.begin() + kept),
              Fields(expected.fields.begin(), expected.fields.begin() + kept))
        << "line " << expected.line;
  }
  EXPECT_EQ(read, fresh.size());
}

// A record that starts with the bytes given is read on after them as a whole reading of it goes
// on there: the same fields after those passed over, on the same line; anything else is not
// passed over and is read whole.
TEST(CsvRecords, AStartOfRepeatedFieldsIsPassedOverOnlyWhereAWholeReadingSplitsThere) {
  struct Case {
    const char* name;
    std::string text;  // after a first record "h"
    bool skipped;
    Fields fields;  // of the next record, after the start when it was skipped
  };
  const std::string start = "\"O'HARE, \"\"N\"\"\",09L,";
  const Case cases[] = {
      {"the same start", start + "1,2\r\n", true, {"1", "2"}},
      {"after empty lines", "\r\n\n" + start + "x\r\n", true, {"x"}},
      {"a quoted field after it", start + "\"a,b\"\r\n", true, {"a,b"}},
      {"another field", "\"O'HARE, \"\"N\"\"\",09R,1\r\n", false, {"O'HARE, \"N\"", "09R", "1"}},
      {"the last field empty", start + "\r\nnext\r\n", false, {"O'HARE, \"N\"", "09L", ""}},
      {"the text ending after it", start, false, {"O'HARE, \"N\"", "09L", ""}},
      {"the same fields quoted otherwise",
       "\"O'HARE, \"\"N\"\"\",\"09L\",1\r\n",
       false,
       {"O'HARE, \"N\"", "09L", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = "h\r\n" + c.text;
    csv::FieldReader reader(text);
    ASSERT_TRUE(nextRecord(reader));
    const int line = c.text.starts_with("\r\n\n") ? 4 : 2;
    EXPECT_EQ(reader.skipStart(start), c.skipped);
    const std::optional<Record> record = nextRecord(reader);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->line, line);
    EXPECT_EQ(record->fields, c.fields);
  }
}

}  // namespace
}  // namespace musurvey

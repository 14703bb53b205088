/*
 * Checks the writers that lay out the numbers, texts and row patterns of a report, as exact
 * characters. Small wrappers run one writer on a fresh buffer and turn what it wrote into a
 * string, so that the tables can compare whole fields, blanks included. Later tests chain the
 * writers in one buffer, fill the buffer sizes to the last character and check the column at which
 * a centred text starts.
 */
#include "report/report_fields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <string_view>

namespace musurvey {
namespace {

// What a field or pattern writes into an empty buffer.
template <class Write, class... Args>
std::string written(Write write, Args... args) {
  // Sized for the widest pattern, which also covers a single field. The writer returns the end of
  // what it wrote, and that pointer alone sets the string's length, so no terminating zero is
  // needed.
  char room[patternRoom];
  return std::string(room, write(room, args...));
}
std::string numericField(float value, int positions) {
  return written(writeNumericField, value, positions);
}
std::string textField(std::string_view text) {
  return written(writeTextField, text);
}
std::string distancePattern(float start, float end) {
  return written(writeDistancePattern, start, end);
}
std::string readingPattern(float reading, Flag flag) {
  return written(writeReadingPattern, reading, flag);
}
std::string labelPattern(std::string_view label) {
  return written(writeLabelPattern, label);
}

// A minus sign takes up one of the positions. A number that needs more is written in full behind a
// "%", so the field grows instead of losing digits: -44.5 in 2 positions rounds to -45, three
// characters, and gives "%-45".
struct NumericCase {
  float value;
  int positions;
  const char* field;
};

TEST(ReportFields, NumericFieldRoundsAtTheUnitsAwayFromZeroAndWidensWithPercent) {
  const NumericCase cases[] = {
      {45, 2, "45"},
      {5, 2, " 5"},
      {0, 2, " 0"},
      {0.4f, 2, " 0"},
      {-0.4f, 2, " 0"},  // rounds to zero: no minus sign
      {0.5f, 2, " 1"},
      {0.09f, 2, " 0"},  // below a tenth
      {-0.06f, 2, " 0"},
      {9.5f, 2, "10"},  // the round up carries into a new digit that still fits
      {-0.5f, 2, "-1"},
      {2.5f, 2, " 3"},  // away from zero, not to the even neighbour
      {44.5f, 2, "45"},
      {-44.5f, 2, "%-45"},
      {-9, 2, "-9"},
      {-9.4f, 2, "-9"},
      {-9.5f, 2, "%-10"},
      {99.49f, 2, "99"},
      {99.5f, 2, "%100"},
      {100, 2, "%100"},
      {123, 2, "%123"},
      // Seven significant digits first: 0.49999997 is .5000000 there, so it rounds up.
      {0.49999997f, 2, " 1"},
      {44.4999962f, 2, "45"},
      {500, 5, "  500"},
      {10000, 5, "10000"},
      {-1000, 5, "-1000"},
      {-10000, 5, "%-10000"},
      {100000, 5, "%100000"},
      {1.5e8f, 5, "%150000000"},
      {-1.5e8f, 5, "%-150000000"},
      {999999.5f, 5, "%1000000"},       // the round up carries into a new digit
      {9999999, 5, "%9999999"},         // all seven digits before the point
      {1e7f, 5, "%10000000"},           // the seven digits and a zero
      {123456792.0f, 5, "%123456800"},  // seven significant digits, then zeros
      // The largest value: its seven digits and zeros, not the noise of a wider binary form.
      {3.40282347e38f, 5, "%340282300000000000000000000000000000000"},
  };
  for (const NumericCase& c : cases) {
    EXPECT_EQ(numericField(c.value, c.positions), c.field)
        << c.value << " in " << c.positions << " positions";
  }
}

TEST(ReportFields, TextFieldIsCutOrFilledToFive) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "     "},     {"*", "*    "},     {"!!", "!!   "},      {" C/L", " C/L "},
      {"15'L", "15'L "}, {"ABCDE", "ABCDE"}, {"ABCDEFG", "ABCDE"},
  };
  for (auto [text, field] : cases) EXPECT_EQ(textField(text), field) << '"' << text << '"';
}

// A distance pattern is two 5-position fields joined by " - " and followed by four blanks, 17
// characters in all. A reading is 2 positions plus a flag filled to five, and a label is five
// characters plus two blanks, so both take 7 and line up. A "%" field pushes the rest of its row
// to the right.
TEST(ReportFields, PatternsKeepTheirLiteralCharacters) {
  EXPECT_EQ(distancePattern(500, 1000), "  500 -  1000    ");
  EXPECT_EQ(distancePattern(0, 250), "    0 -   250    ");
  EXPECT_EQ(distancePattern(9750, 10000), " 9750 - 10000    ");
  EXPECT_EQ(distancePattern(99750, 100000), "99750 - %100000    ");
  EXPECT_EQ(readingPattern(45, Flag::none), "45     ");
  EXPECT_EQ(readingPattern(38, Flag::corrective), "38**   ");
  EXPECT_EQ(readingPattern(0, Flag::none), " 0     ");
  EXPECT_EQ(readingPattern(100, Flag::immediate), "%100!!   ");
  EXPECT_EQ(readingPattern(-12, Flag::marginal), "%-12*    ");
  EXPECT_EQ(labelPattern(" 5'R"), " 5'R   ");
  EXPECT_EQ(labelPattern(""), "       ");
  EXPECT_EQ(labelPattern("LONGLABEL"), "LONGL  ");
}

TEST(ReportFields, PatternsFollowOneAnotherAtTheEndEachReturns) {
  // One full room for each of the four patterns, since any of them may widen.
  char row[4 * patternRoom];
  char* end = writeDistancePattern(row, 500, 1000);
  end = writeReadingPattern(end, 38, Flag::corrective);
  end = writeReadingPattern(end, -0.4f, Flag::none);
  end = writeLabelPattern(end, "C/L");
  EXPECT_EQ(std::string(row, end), "  500 -  1000    38**    0     C/L    ");
}

TEST(ReportFields, TheWidestPatternsFitTheirRoom) {
  EXPECT_EQ(numericField(-FLT_MAX, 5).size(), numericFieldRoom);
  // Each distance takes 41 characters ("%", "-" and 39 digits); with the seven literal ones that
  // makes 89, which fills the room exactly.
  EXPECT_EQ(distancePattern(-FLT_MAX, -FLT_MAX).size(), patternRoom);
}

TEST(ReportFields, CentringColumnTakesTheEvenNeighbourOfAHalf) {
  const std::pair<int, int> airport[] = {
      {11, 40}, {13, 40}, {9, 42}, {0, 46}, {1, 46},  {31, 30},
      {90, 1},  {91, 0},  {92, 0}, {93, 0}, {94, -1}, {95, -2},
  };
  // The start is (width - length) / 2: 11 gives 40.5 and so 40, while 13 gives 39.5 and also 40. A
  // text too long for the width yields zero or a negative column, returned without clamping.
  for (auto [length, column] : airport) {
    EXPECT_EQ(centringColumn(92, length), column) << "length " << length;
  }
  const std::pair<const char*, int> devices[] = {
      {"AIRPORT SURFACE FRICTION TESTER (SAAB)", 22},
      {"ML AVIATION MU-METER", 30},
      {"K. J. LAW RUNWAY FRICTION TESTER", 24},
      {"SAFEGATE FRICTION TESTER (SAAB)", 25},
      {"FINDLAY, IRVINE, LTD. GRIPTESTER", 24},
      {"NORSEMETER RUNAR", 32},
      {"TATRA FRICTION TESTER", 30},
      {"AIRPORT EQUIPMENT COMPANY SKIDDOMETER", 22},
  };
  for (auto [name, column] : devices) {
    EXPECT_EQ(centringColumn(81, static_cast<int>(std::string_view(name).size())), column) << name;
  }
}

}  // namespace
}  // namespace musurvey

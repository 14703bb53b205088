/*
 * Pins down how single-precision values become text and how text becomes numbers. Tables of cases
 * drive the conversions whose results are short strings or plain values. The digits behind the
 * float forms get a stronger check: sevenDigits runs beside a slow reference over hand-picked edge
 * values and over a regular sample of all bit patterns. Both results are compared by sign,
 * seven-digit significand and decimal exponent. Expected texts carry their sign position, so a
 * leading blank in them is significant.
 */
#include "text/number_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace musurvey {
namespace {

struct FormCase {
  float value;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup and names the parameter by its float; without
// it the struct would be printed as raw bytes.
void PrintTo(const FormCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.value);
}

class NumberTextTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(NumberTextTest, StringForm) {
  EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

// In these cases a nonnegative number starts with a blank where a negative one has its minus, and
// no zero stands before a decimal point. Fractions stay plain while seven places hold all their
// digits: 0.0123 needs four and prints as .0123, while 0.01234567 needs eight and takes an
// exponent. The same limit divides 1e-7 from 1e-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(FormCase{0, " 0"}, FormCase{-0.0f, " 0"}, FormCase{5, " 5"},
                      FormCase{12, " 12"}, FormCase{250, " 250"}, FormCase{-3, "-3"},
                      FormCase{12.5f, " 12.5"}, FormCase{0.05f, " .05"}, FormCase{-0.5f, "-.5"},
                      FormCase{0.0123f, " .0123"}, FormCase{0.01234567f, " 1.234567E-02"},
                      FormCase{1e-8f, " 1E-08"}, FormCase{1e-7f, " .0000001"},
                      FormCase{1.5e8f, " 1.5E+08"},
                      // seven digits print in full, eight go to exponent notation
                      FormCase{1234567, " 1234567"}, FormCase{9999999, " 9999999"},
                      FormCase{12345678, " 1.234568E+07"}, FormCase{10000000, " 1E+07"},
                      FormCase{1000000, " 1000000"}, FormCase{-1234567, "-1234567"},
                      // a first dropped digit of 5 rounds up, also where binary halves tie
                      FormCase{12345665, " 1.234567E+07"}, FormCase{99999992.0f, " 9.999999E+07"},
                      FormCase{8388607.5f, " 8388608"}, FormCase{0.1f, " .1"},
                      FormCase{1.1f, " 1.1"}, FormCase{100.7f, " 100.7"}, FormCase{1e38f, " 1E+38"},
                      FormCase{FLT_MAX, " 3.402823E+38"}, FormCase{-1e38f, "-1E+38"},
                      FormCase{1e-37f, " 1E-37"},
                      // no form has them: the largest value of the sign, and 0
                      FormCase{INFINITY, " 3.402823E+38"}, FormCase{-INFINITY, "-3.402823E+38"},
                      FormCase{NAN, " 0"}, FormCase{-NAN, " 0"}));

// The seven digits read off the value's complete decimal expansion, as written on paper: every
// place of the binary fraction written out by std::to_chars, the eighth significant digit
// deciding the rounding. Slow, but plainly right: the reference for sevenDigits.
SevenDigits sevenDigitsFromExpansion(float value) {
  // NaN becomes positive zero whatever its sign bit, and the comparison below is false for -0.0
  // too, so neither one yields a negative result.
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
  SevenDigits d;
  d.negative = value < 0;
  // Zero has to leave here: it has no significant digit to find, and its bits would have no lowest
  // set bit to count from.
  if (value == 0) return d;
  int power = 0;
  const double magnitude = std::fabs(static_cast<double>(value));
  // frexp gives a fraction in [0.5, 1), and a float has at most 24 significant bits, so scaling by
  // 2^24 yields an exact integer. Going through double keeps this true for subnormal floats.
  const auto bits = static_cast<std::uint32_t>(std::ldexp(std::frexp(magnitude, &power), 24));
  // The value is bits * 2^(power - 24); dropping trailing zero bits leaves an odd integer over a
  // power of two, whose exponent is the number of decimal places needed. For 12.5, power is 4 and
  // bits is 25 * 2^19, so places is 24 - 4 - 19 = 1. Whole numbers can come out negative, hence
  // the floor of 0.
  const int places = std::max(0, 24 - power - std::countr_zero(bits));
  char exact[192];  // the smallest values have 149 places, the largest 39 digits
  const char* const end =
      std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::fixed, places).ptr;
  const std::string_view written(exact, static_cast<std::size_t>(end - exact));
  // With no places there is no point in the text, and find returns npos; the minimum then puts the
  // point just after the last digit.
  const std::size_t point = std::min(written.find('.'), written.size());
  const std::size_t first = written.find_first_not_of("0.");
  // The exponent is that of the first significant digit. In "12.5" point is 2 and first is 0,
  // giving 2 - 0 - 1 = 1. In an expansion starting "0.05" point is 1 and first is 3, giving -2; no
  // 1 is taken off there because the point itself fills one index.
  d.exponent = static_cast<int>(point) - static_cast<int>(first) - (first < point ? 1 : 0);
  char significant[8];
  std::size_t taken = 0;
  for (std::size_t i = first; i < written.size() && taken < 8; ++i) {
    if (written[i] != '.') significant[taken++] = written[i];
  }
  // Short expansions are padded, so a nonzero value always has a seven-digit significand: 5
  // becomes 5000000 with exponent 0.
  std::fill(significant + taken, significant + 8, '0');
  char digits[7];
  std::copy(significant, significant + 7, digits);
  // The eighth digit alone decides, since a tail starting with 5 is already at least half.
  // 0.49999997f expands to 0.49999997019..., so 4999999 is followed by 7: six nines turn to zeros
  // and the 4 becomes 5, giving 5000000.
  if (significant[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    // Every digit was a nine and is now zero, so the significand becomes 1000000 and the value
    // moves up one power of ten.
    if (i < 0) {
      digits[0] = '1';
      ++d.exponent;
    } else {
      ++digits[i];
    }
  }
  std::from_chars(digits, digits + 7, d.significand);
  return d;
}

// Puts all three fields into one string, so a single comparison covers them and a failure shows
// them together: 12.5 gives "+1250000E1".
std::string described(const SevenDigits& d) {
  return (d.negative ? "-" : "+") + std::to_string(d.significand) + "E" +
         std::to_string(d.exponent);
}

// The values where the digits are hardest to get right: every power of ten a float reaches and
// its two neighbours, the ends of the subnormal and normal ranges, eighth digits of exactly 5,
// carries through nines, and both zeros, infinities and NaNs.
std::vector<float> edgeValues() {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               INFINITY,
                               -INFINITY,
                               NAN,
                               -NAN,
                               std::bit_cast<float>(0x7fc12345u),  // NaNs with a payload
                               std::bit_cast<float>(0xff800001u),
                               std::numeric_limits<float>::denorm_min(),
                               std::bit_cast<float>(0x007fffffu),  // the largest subnormal
                               FLT_MIN,
                               FLT_MAX,
                               10000005,
                               10000015,
                               12345665,
                               0.49999997f,
                               44.4999962f,
                               0.5f,
                               999999.5f,
                               9999999.5f,
                               99999992.0f,
                               99999995.0f,
                               8388607.5f,
                               16777215,
                               16777216,
                               123456792.0f,
                               9.9999995e-1f,
                               9.9999997e-38f,
                               1.17549421e-38f};
  // strtof rounds each power to the nearest float. At the low end 1e-45 becomes the smallest
  // subnormal, whose neighbour towards zero is zero itself.
  for (int power = -45; power <= 38; ++power) {
    const float p = std::strtof(("1e" + std::to_string(power)).c_str(), nullptr);
    values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
  }
  // The count is taken before negating, because the loop appends to the vector it reads; testing
  // against the growing size would never end.
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

TEST(SevenDigits, AgreeWithTheCompleteDecimalExpansionAtTheEdges) {
  for (float value : edgeValues()) {
    EXPECT_EQ(described(sevenDigits(value)), described(sevenDigitsFromExpansion(value)))
        << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value);
  }
}

TEST(SevenDigits, AgreeWithTheCompleteDecimalExpansionOverASampleOfAllFloats) {
  // Every 9973rd bit pattern (a prime, so the low bits vary too): about 430,000 values of every
  // sign, exponent and NaN payload.
  int mismatches = 0;
  // The counter needs 64 bits: a 32-bit one would wrap before reaching 2^32. Stopping at ten
  // mismatches keeps a broken conversion from flooding the output.
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32) && mismatches < 10; bits += 9973) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const SevenDigits fast = sevenDigits(value);
    const SevenDigits reference = sevenDigitsFromExpansion(value);
    if (fast.significand != reference.significand || fast.exponent != reference.exponent ||
        fast.negative != reference.negative) {
      ++mismatches;
      ADD_FAILURE() << "bits 0x" << std::hex << bits << ": " << described(fast) << " instead of "
                    << described(reference);
    }
  }
}

// The returned extent bounds the string, so room needs no terminator and seven characters are
// enough. Sign and scale are left out: -2500 gives "25". 1e-45f gives "1401298" because the stored
// float is 2^-149, about 1.401298E-45.
TEST(SevenDigits, SignificantDigitsAreWrittenWithoutTrailingZeros) {
  const std::pair<float, const char*> cases[] = {
      {45, "45"},          {0, "0"},         {1, "1"},      {1234567, "1234567"},
      {0.1f, "1"},         {100.7f, "1007"}, {-2500, "25"}, {FLT_MAX, "3402823"},
      {1e-45f, "1401298"},
  };
  for (auto [value, digits] : cases) {
    char room[7];
    EXPECT_EQ(std::string(room, writeSignificantDigits(room, sevenDigits(value))), digits) << value;
  }
}

TEST(PrintForm, AddsOneTrailingBlank) {
  EXPECT_EQ(printForm(250), " 250 ");
  EXPECT_EQ(printForm(-3), "-3 ");
  EXPECT_EQ(printForm(5).size(), 3u);
}

// Nine digits stay plain here, whereas numberText changes to an exponent from eight digits on.
TEST(WholeNumberText, NeverUsesExponent) {
  EXPECT_EQ(wholeNumberText(61), " 61");
  EXPECT_EQ(wholeNumberText(8590), " 8590");
  EXPECT_EQ(wholeNumberText(123456789), " 123456789");
  EXPECT_EQ(wholeNumberText(-7), "-7");
}

struct ValueCase {
  const char* text;
  double value;
};

// Converting to std::string prints only the quoted text; a bare char pointer would add its
// address, which can differ between runs.
void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.text));
}

class NumericValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericValueTest, Value) {
  EXPECT_EQ(numericValue(GetParam().text), GetParam().value);
}

// Blanks, tabs and line ends are skipped even between digits, and reading stops at the first
// character that cannot continue the number: "3.25.5" gives 3.25. An exponent letter without
// digits adds nothing, and text with no number gives 0. The result keeps double precision and
// range, as 0.1 and 1E39 show.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericValueTest,
    ::testing::Values(ValueCase{" 12X", 12}, ValueCase{"X", 0}, ValueCase{"", 0},
                      ValueCase{"-.5", -0.5}, ValueCase{"1 2", 12}, ValueCase{"\t4\r\n5", 45},
                      ValueCase{"1E3", 1000}, ValueCase{"1d2", 100}, ValueCase{"2.5E", 2.5},
                      ValueCase{"2E+", 2}, ValueCase{"+7", 7}, ValueCase{"--7", 0},
                      ValueCase{".", 0}, ValueCase{"3.25.5", 3.25}, ValueCase{"0.1", 0.1},
                      ValueCase{"1E39", 1e39}, ValueCase{"&H10", 0}));

// The whole text must be digits, so an empty one has no value here, while numericValue gives 0 for
// it. Nine digits still fit a 32-bit int; ten might not.
TEST(DigitsValue, TakesOnlyDigitsUpToTheirMost) {
  struct Case {
    const char* text;
    std::size_t most;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"0", 7, 0},
      {"48", 7, 48},
      {"0250", 7, 250},
      {"9999999", 7, 9999999},
      {"12345678", 7, std::nullopt},  // one digit past the most
      {"999999999", 9, 999999999},
      {"", 7, std::nullopt},
      {"+5", 7, std::nullopt},
      {"-5", 7, std::nullopt},
      {" 5", 7, std::nullopt},
      {"5 ", 7, std::nullopt},
      {"5.0", 7, std::nullopt},
      {"1e3", 7, std::nullopt},
      {"4/", 7, std::nullopt},  // the bytes beside the digits
      {"4:", 7, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(digitsValue(c.text, c.most), c.value) << c.text << " at most " << c.most;
  }
}

// FLT_MAX itself still fits. Beyond it toSingle gives the largest float of the same sign instead
// of an infinity.
TEST(SingleRange, FitsAndSaturates) {
  EXPECT_TRUE(fitsSingle(1e38));
  EXPECT_TRUE(fitsSingle(FLT_MAX));
  EXPECT_FALSE(fitsSingle(1e39));
  EXPECT_FALSE(fitsSingle(-1e39));
  EXPECT_FALSE(fitsSingle(INFINITY));
  EXPECT_EQ(toSingle(1e39), FLT_MAX);
  EXPECT_EQ(toSingle(-1e39), -FLT_MAX);
  EXPECT_EQ(toSingle(0.1), 0.1f);
}

}  // namespace
}  // namespace musurvey

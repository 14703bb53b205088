#include "text/number_forms.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace musurvey {
namespace {

struct FormCase {
  float value;
  const char* text;
};

void PrintTo(const FormCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.value);
}

class NumberTextTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(NumberTextTest, StringForm) {
  EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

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

TEST(PrintForm, AddsOneTrailingBlank) {
  EXPECT_EQ(printForm(250), " 250 ");
  EXPECT_EQ(printForm(-3), "-3 ");
  EXPECT_EQ(printForm(5).size(), 3u);
}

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

void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.text));
}

class NumericValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericValueTest, Value) {
  EXPECT_EQ(numericValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumericValueTest,
    ::testing::Values(ValueCase{" 12X", 12}, ValueCase{"X", 0}, ValueCase{"", 0},
                      ValueCase{"-.5", -0.5}, ValueCase{"1 2", 12}, ValueCase{"\t4\r\n5", 45},
                      ValueCase{"1E3", 1000}, ValueCase{"1d2", 100}, ValueCase{"2.5E", 2.5},
                      ValueCase{"2E+", 2}, ValueCase{"+7", 7}, ValueCase{"--7", 0},
                      ValueCase{".", 0}, ValueCase{"3.25.5", 3.25}, ValueCase{"0.1", 0.1},
                      ValueCase{"1E39", 1e39}, ValueCase{"&H10", 0}));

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

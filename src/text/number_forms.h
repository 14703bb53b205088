#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace musurvey {

// The seven significant digits of a single-precision value, from which every number form is
// written: the magnitude rounded to seven significant digits (a first dropped digit of 5 or more
// rounding up) as a whole number of seven digits, the power of ten of its first digit, and the
// sign. Zero is 0 with the exponent 0. An infinity gives the digits of the largest value of its
// sign, NaN those of 0.
// The significand has 64 bits, though 32 would hold it: GCC returns a struct whose first eight
// bytes hold two 32-bit members through the stack, and the caller's read then waits for the
// stores (measured: 13 ns a call against 7.6 ns).
struct SevenDigits {
  std::uint64_t significand = 0;  // 1000000 to 9999999, or 0
  int exponent = 0;               // the power of ten of the first digit
  bool negative = false;
};
SevenDigits sevenDigits(float value);

// Writes the significant digits without their trailing zeros at `out` ("45" of 4500000, "0" of
// zero), at most seven, and returns the end of what it wrote.
char* writeSignificantDigits(char* out, const SevenDigits& digits);

// The string form of a single-precision value: a sign character (blank or "-") and at most seven
// significant digits, in fixed or exponent notation. An infinity gives the form of the largest
// value of its sign, NaN that of 0.
std::string numberText(float value);

// The print form: the string form followed by one blank ("250" prints as " 250 ").
std::string printForm(float value);

// The string form of a whole number (error and statement numbers): all digits, never exponent.
std::string wholeNumberText(long value);

// The value of a text: blanks, tabs, line feeds and carriage returns are ignored, the longest
// beginning that forms a decimal number is converted exactly, and the rest is ignored; 0 when the
// text does not begin with a number.
double numericValue(std::string_view text);

// Rounds a double to the nearest single-precision value, saturating to the largest finite
// value instead of producing infinity.
float toSingle(double value);

// Whether a value lies within the single-precision range once rounded to it.
bool fitsSingle(double value);

}  // namespace musurvey

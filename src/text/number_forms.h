#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A text of 1 to `most` decimal digits and nothing else (no sign, blank or point) as its whole
// number; nothing for any other text. Most numbers in a survey file are such (run and point
// numbers, distances, readings), and their readers take them this way before the general parse.
// `most` is at most 9, so that every such number fits an int.
inline std::optional<int> digitsValue(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Rounds a double to the nearest single-precision value, saturating to the largest finite
// value instead of producing infinity.
float toSingle(double value);

// Whether a value lies within the single-precision range once rounded to it.
bool fitsSingle(double value);

}  // namespace musurvey

#include "report/report_fields.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "text/number_forms.h"

namespace musurvey {
namespace {

// Room for the longest whole number: a sign and the 39 digits of the largest value.
constexpr std::size_t wholeNumberRoom = numericFieldRoom - 1;

char* writeLiteral(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

// Writes the value's seven significant digits rounded at the units, a first dropped digit of 5 or
// more rounding away from zero, with a "-" in front of a negative one; "0" for a value that
// rounds to zero. Returns the end of what it wrote.
char* writeWholeNumber(char* out, const SevenDigits& d) {
  constexpr int seven = 7;
  const int beforePoint = d.exponent + 1;  // digits left of the point; 0 or less below 1
  if (beforePoint >= seven) {
    // All seven digits lie left of the point, followed by zeros up to 32 of them: wider than
    // any integer type, so written as digits.
    if (d.negative) *out++ = '-';
    out = std::to_chars(out, out + seven, d.significand).ptr;
    return std::fill_n(out, beforePoint - seven, '0');
  }
  std::uint32_t whole = 0;
  if (beforePoint == 0) {
    // Below 1: 1 when the first digit after the point is 5 or more, else 0.
    whole = d.significand >= 5'000'000 ? 1 : 0;
  } else if (beforePoint > 0) {
    // A unit of the whole number in the significand's digits; a dropped rest of half a unit or
    // more rounds up, carrying as far as it must.
    static constexpr std::uint32_t units[seven] = {0, 1'000'000, 100'000, 10'000, 1'000, 100, 10};
    const std::uint32_t unit = units[beforePoint];
    whole = d.significand / unit + (d.significand % unit >= unit / 2 ? 1 : 0);
  }
  if (d.negative && whole != 0) *out++ = '-';  // no "-0"
  return std::to_chars(out, out + seven + 1, whole).ptr;
}

}  // namespace

char* writeNumericField(char* out, float value, int positions) {
  char number[wholeNumberRoom];
  const int length = static_cast<int>(writeWholeNumber(number, sevenDigits(value)) - number);
  if (length > positions) {
    *out++ = '%';
  } else {
    out = std::fill_n(out, positions - length, ' ');
  }
  return std::copy_n(number, length, out);
}

char* writeTextField(char* out, std::string_view text) {
  constexpr std::size_t width = 5;
  const std::size_t kept = std::min(text.size(), width);
  out = std::copy_n(text.begin(), kept, out);
  return std::fill_n(out, width - kept, ' ');
}

char* writeDistancePattern(char* out, float start, float end) {
  out = writeNumericField(out, start, 5);
  out = writeLiteral(out, " - ");
  out = writeNumericField(out, end, 5);
  return writeLiteral(out, "    ");
}

char* writeReadingPattern(char* out, float reading, Flag flag) {
  out = writeNumericField(out, reading, 2);
  return writeTextField(out, flagText(flag));
}

char* writeLabelPattern(char* out, std::string_view label) {
  out = writeTextField(out, label);
  return writeLiteral(out, "  ");
}

int centringColumn(int span, int length) {
  const int twice = span - length;
  if (twice % 2 == 0) return twice / 2;
  // Halfway between two whole numbers: the even one.
  const int below = (twice - 1) / 2;  // exact, so it is the lower neighbour
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace musurvey

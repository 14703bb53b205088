#include "report/report_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text/number_forms.h"

namespace musurvey {
namespace {

char* writeLiteral(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

// What a numeric field shows: the magnitude's seven significant digits rounded at the units, a
// first dropped digit of 5 or more rounding away from zero, as the whole number `digits` followed
// by `zeros` zeros (the digits of a value of 10^7 and more, whose zeros no integer type holds),
// and whether a "-" goes in front (never for 0).
struct WholeNumber {
  std::uint32_t digits = 0;
  int zeros = 0;
  bool negative = false;
};

WholeNumber wholeNumber(const SevenDigits& d) {
  constexpr int seven = 7;
  const auto significand = static_cast<std::uint32_t>(d.significand);
  const int beforePoint = d.exponent + 1;  // digits left of the point; 0 or less below 1
  if (beforePoint >= seven) return {significand, beforePoint - seven, d.negative};
  if (beforePoint < 0) return {};  // below 0.1
  // The unit of the whole number in the significand's digits; adding half a unit before the
  // division rounds a dropped rest of half a unit or more up, carrying as far as it must.
  static constexpr std::uint32_t units[seven] = {10'000'000, 1'000'000, 100'000, 10'000,
                                                 1'000,      100,       10};
  const std::uint32_t unit = units[beforePoint];
  const std::uint32_t whole = (significand + unit / 2) / unit;
  return {whole, 0, d.negative && whole != 0};
}

int digitCount(std::uint32_t number) {
  int count = 1;
  for (; number >= 10; number /= 10) ++count;
  return count;
}

}  // namespace

char* writeNumericField(char* out, float value, int positions) {
  const WholeNumber number = wholeNumber(sevenDigits(value));
  const int digits = digitCount(number.digits);
  const int width = (number.negative ? 1 : 0) + digits + number.zeros;
  if (width > positions) *out++ = '%';
  for (int blank = width; blank < positions; ++blank) *out++ = ' ';
  if (number.negative) *out++ = '-';
  // The digits from the right, in their places.
  char* const end = out + digits + number.zeros;
  char* place = end;
  for (int zero = 0; zero < number.zeros; ++zero) *--place = '0';
  std::uint32_t rest = number.digits;
  do {
    *--place = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  return end;
}

char* writeTextField(char* out, std::string_view text) {
  constexpr std::size_t width = 5;
  for (std::size_t i = 0; i < width; ++i) *out++ = i < text.size() ? text[i] : ' ';
  return out;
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

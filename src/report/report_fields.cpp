#include "report/report_fields.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "text/number_forms.h"

namespace musurvey {
namespace {

char* writeLiteral(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

char* writeNumericField(char* out, float value, int positions) {
  const SevenDigits d = sevenDigits(value);
  const int beforePoint = d.exponent + 1;  // places left of the point; 0 or less below 1
  // The whole number is the digits left of the point, rounded up from half a unit, at most the
  // seven, with zeros after them for the rest of the places.
  const int kept = std::min(beforePoint, 7);
  const int zeros = beforePoint - kept;
  static constexpr std::uint64_t powersOfTen[] = {1,      10,      100,       1'000,
                                                  10'000, 100'000, 1'000'000, 10'000'000};
  std::uint64_t whole = 0;  // below 0.1
  int places = 1;
  if (kept >= 0) {
    // (significand + unit / 2) / unit for the unit 10^(7 - kept), with both parts times 10^kept:
    // a division by a constant, which the compiler makes a multiply, where a division by a unit
    // from a table waits tens of cycles for the divider.
    whole = (d.significand * powersOfTen[kept] + 5'000'000) / 10'000'000;
    // As many places as were kept, one more where the rounding carried (9.5 gives 10).
    places = kept == 0 ? 1 : whole < powersOfTen[kept] ? kept : kept + 1;
  }
  const bool negative = d.negative && whole != 0;
  const int width = (negative ? 1 : 0) + places + zeros;
  if (width > positions) *out++ = '%';
  for (int blank = width; blank < positions; ++blank) *out++ = ' ';
  if (negative) *out++ = '-';
  out = std::to_chars(out, out + places, whole).ptr;
  for (int zero = 0; zero < zeros; ++zero) *out++ = '0';
  return out;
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

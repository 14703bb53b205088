#include "report/report_fields.h"

#include <algorithm>
#include <cstddef>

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
  const std::string_view digits = d.text();
  const int beforePoint = d.exponent + 1;  // digits left of the point; 0 or less below 1
  if (beforePoint <= 0) {
    // Below 1: 1 when the first digit after the point is 5 or more, else 0.
    const bool one = beforePoint == 0 && digits[0] >= '5';
    if (one && d.negative) *out++ = '-';
    *out++ = one ? '1' : '0';
    return out;
  }
  if (d.negative) *out++ = '-';
  if (beforePoint >= d.count) {
    out = std::copy(digits.begin(), digits.end(), out);
    return std::fill_n(out, beforePoint - d.count, '0');
  }
  char* const first = out;
  out = std::copy_n(digits.begin(), beforePoint, out);
  if (digits[static_cast<std::size_t>(beforePoint)] >= '5') {
    char* i = out;
    while (i != first && i[-1] == '9') *--i = '0';
    if (i == first) {
      // Only nines: the carry makes the number a one and zeros, one digit longer.
      *first = '1';
      *out++ = '0';
    } else {
      ++i[-1];
    }
  }
  return out;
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

#include "report/report_fields.h"

#include "text/number_forms.h"

namespace musurvey {
namespace {

// The digits of the value's seven significant digits rounded at the units, a first dropped digit
// of 5 or more rounding away from zero; "0" for a value that rounds to zero.
std::string wholeDigits(const SevenDigits& d) {
  const std::string_view digits = d.text();
  const int beforePoint = d.exponent + 1;  // digits left of the point; 0 or less below 1
  if (beforePoint <= 0) {
    // Below 1: 1 when the first digit after the point is 5 or more, else 0.
    return beforePoint == 0 && digits[0] >= '5' ? "1" : "0";
  }
  if (beforePoint >= d.count) {
    return std::string(digits) + std::string(static_cast<std::size_t>(beforePoint - d.count), '0');
  }
  std::string whole(digits.substr(0, static_cast<std::size_t>(beforePoint)));
  if (digits[static_cast<std::size_t>(beforePoint)] >= '5') {
    int i = beforePoint - 1;
    while (i >= 0 && whole[static_cast<std::size_t>(i)] == '9')
      whole[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      whole.insert(whole.begin(), '1');
    } else {
      ++whole[static_cast<std::size_t>(i)];
    }
  }
  return whole;
}

}  // namespace

std::string numericField(float value, int positions) {
  const SevenDigits digits = sevenDigits(value);
  std::string number = wholeDigits(digits);
  if (digits.negative && number != "0") number.insert(number.begin(), '-');  // no "-0"
  const int length = static_cast<int>(number.size());
  if (length > positions) return "%" + number;
  return std::string(static_cast<std::size_t>(positions - length), ' ') + number;
}

std::string textField(std::string_view text) {
  constexpr std::size_t width = 5;
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

std::string distancePattern(float start, float end) {
  return numericField(start, 5) + " - " + numericField(end, 5) + "    ";
}

std::string readingPattern(float reading, Flag flag) {
  return numericField(reading, 2) + textField(flagText(flag));
}

std::string labelPattern(std::string_view label) {
  return textField(label) + "  ";
}

int centringColumn(int span, int length) {
  const int twice = span - length;
  if (twice % 2 == 0) return twice / 2;
  // Halfway between two whole numbers: the even one.
  const int below = (twice - 1) / 2;  // exact, so it is the lower neighbour
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace musurvey

#include "report/report_fields.h"

#include <charconv>
#include <cmath>

#include "text/number_forms.h"

namespace musurvey {

std::string numericField(float value, int positions) {
  // The string form holds the seven significant digits that are rounded at the units.
  double whole = std::round(numericValue(numberText(value)));
  if (whole == 0) whole = 0;  // a value that rounds to zero shows no minus sign
  char digits[48];            // the largest single-precision value has 39 digits
  char* end = std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0).ptr;
  const std::string number(digits, end);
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

#include "report/report_fields.h"

#include <cmath>
#include <cstdio>

#include "console/number_forms.h"

namespace musurvey {

std::string numericField(float value, int positions) {
  // The string form holds exactly the seven significant digits the field starts from.
  const double rounded = std::round(numericValue(numberText(value)));
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", rounded == 0 ? 0.0 : rounded);
  const std::string number = digits;
  if (static_cast<int>(number.size()) > positions) return "%" + number;
  return std::string(positions - number.size(), ' ') + number;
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

std::string readingPattern(float reading, std::string_view flag) {
  return numericField(reading, 2) + textField(flag);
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

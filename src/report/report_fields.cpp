#include "report/report_fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "console/number_forms.h"

namespace musurvey {

namespace {

void appendNumericField(std::string& out, float value, int positions) {
  // The string form holds exactly the seven significant digits the field starts from; a whole
  // value of up to seven digits (every reading and distance) is its own string form.
  const double exact = value;
  const bool ownForm = exact == std::floor(exact) && std::fabs(exact) < 1e7;
  const double rounded = ownForm ? exact : std::round(numericValue(numberText(value)));
  char digits[64];
  int length = 0;
  if (std::fabs(rounded) < 0x1p63) {
    length = static_cast<int>(
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(rounded)).ptr -
        digits);
  } else {
    length = std::snprintf(digits, sizeof digits, "%.0f", rounded);
  }
  if (length > positions) {
    out += '%';
  } else {
    out.append(positions - length, ' ');
  }
  out.append(digits, length);
}

void appendTextField(std::string& out, std::string_view text) {
  constexpr std::size_t width = 5;
  const std::string_view kept = text.substr(0, width);
  out += kept;
  out.append(width - kept.size(), ' ');
}

}  // namespace

std::string numericField(float value, int positions) {
  std::string field;
  appendNumericField(field, value, positions);
  return field;
}

std::string textField(std::string_view text) {
  std::string field;
  appendTextField(field, text);
  return field;
}

std::string distancePattern(float start, float end) {
  std::string pattern;
  appendNumericField(pattern, start, 5);
  pattern += " - ";
  appendNumericField(pattern, end, 5);
  pattern += "    ";
  return pattern;
}

std::string readingPattern(float reading, std::string_view flag) {
  std::string pattern;
  appendNumericField(pattern, reading, 2);
  appendTextField(pattern, flag);
  return pattern;
}

std::string labelPattern(std::string_view label) {
  std::string pattern;
  appendTextField(pattern, label);
  pattern += "  ";
  return pattern;
}

int centringColumn(int span, int length) {
  const int twice = span - length;
  if (twice % 2 == 0) return twice / 2;
  // Halfway between two whole numbers: the even one.
  const int below = (twice - 1) / 2;  // exact, so it is the lower neighbour
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace musurvey

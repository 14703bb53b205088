#include "text/number_forms.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace musurvey {
namespace {

// Seven significant digits of a magnitude, a first dropped digit of 5 or more rounding up, with
// trailing zeros removed. exponent is the power of ten of the first digit.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The exact decimal digits of a magnitude (at least eight) and the power of ten of the first.
Digits exactDigits(double magnitude) {
  // Whole magnitudes below 2^63 (every reading and distance of a report) are their own digits,
  // without the slow exact expansion below.
  if (magnitude < 0x1p63 && magnitude == std::floor(magnitude)) {
    std::string all = std::to_string(static_cast<unsigned long long>(magnitude));
    const int exponent = static_cast<int>(all.size()) - 1;
    if (all.size() < 8) all.append(8 - all.size(), '0');
    return {all, exponent};
  }
  // glibc prints the exact binary value, so the digits after the seventh decide the rounding
  // exactly as written on paper.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", magnitude);
  const std::string_view text(buffer);
  const auto ePosition = text.find('e');
  std::string all(text.substr(0, 1));
  all += text.substr(2, ePosition - 2);
  return {all, std::atoi(buffer + ePosition + 1)};
}

Digits sevenDigits(double magnitude) {
  if (magnitude == 0) return {"0", 0};
  const Digits exact = exactDigits(magnitude);
  const std::string& all = exact.digits;
  int exponent = exact.exponent;
  std::string kept = all.substr(0, 7);
  if (all[7] >= '5') {
    int i = 6;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) {
      kept = "1000000";
      ++exponent;
    } else {
      ++kept[i];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  return {kept, exponent};
}

bool isIgnoredBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string numberText(float value) {
  // No number form has infinity or NaN: an infinity (arithmetic past the largest value) shows as
  // the largest value, as a typed value beyond it is saturated, and NaN as 0.
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
  std::string text = value < 0 ? "-" : " ";
  const Digits d = sevenDigits(std::fabs(static_cast<double>(value)));
  const int n = static_cast<int>(d.digits.size());
  const int lastExponent = d.exponent - (n - 1);
  if (lastExponent >= -7 && lastExponent <= 7 && n + lastExponent <= 7) {
    const int k = n + lastExponent;  // digits before the point
    if (k <= 0) {
      text += '.';
      text.append(-k, '0');
      text += d.digits;
    } else if (k < n) {
      text += d.digits.substr(0, k);
      text += '.';
      text += d.digits.substr(k);
    } else {
      text += d.digits;
      text.append(k - n, '0');
    }
    return text;
  }
  text += d.digits[0];
  if (n > 1) {
    text += '.';
    text += d.digits.substr(1);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  text += exponent;
  return text;
}

std::string printForm(float value) {
  return numberText(value) + ' ';
}

std::string wholeNumberText(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

double numericValue(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (!isIgnoredBlank(c)) compact += c;
  }
  // The longest beginning that forms a number: sign, digits with at most one point, exponent.
  std::size_t i = 0;
  std::string number;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
  bool anyDigit = false;
  while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
    number += compact[i++];
    anyDigit = true;
  }
  if (i < compact.size() && compact[i] == '.') {
    number += compact[i++];
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
      number += compact[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  if (i < compact.size() &&
      (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent += compact[j++];
    bool exponentDigit = false;
    while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j]))) {
      exponent += compact[j++];
      exponentDigit = true;
    }
    if (exponentDigit) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

bool fitsSingle(double value) {
  // Values below the midpoint between the largest float and the next power of two round to it.
  static const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
  return std::isfinite(value) && std::fabs(value) < limit;
}

float toSingle(double value) {
  if (std::isnan(value)) return 0;
  if (!fitsSingle(value)) return value < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace musurvey

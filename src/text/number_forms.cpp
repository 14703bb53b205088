#include "text/number_forms.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace musurvey {
namespace {

bool isIgnoredBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

SevenDigits sevenDigits(float value) {
  // No number form has infinity or NaN: an infinity (arithmetic past the largest value) shows as
  // the largest value, as a typed value beyond it is saturated, and NaN as 0.
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
  SevenDigits d;
  d.negative = value < 0;
  if (value == 0) return d;
  // The exact decimal form of a float has as many places as its binary fraction has bits, so
  // writing it with that many places rounds nothing: the digits after the seventh significant
  // one decide the rounding exactly as written on paper.
  int power = 0;
  const double magnitude = std::fabs(static_cast<double>(value));
  const auto bits = static_cast<std::uint32_t>(std::ldexp(std::frexp(magnitude, &power), 24));
  const int places = std::max(0, 24 - power - std::countr_zero(bits));
  char exact[192];  // the smallest values have 149 places, the largest 39 digits
  const char* const end =
      std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::fixed, places).ptr;
  // The significant digits, without the point and the zeros in front; eight of them at least.
  std::string_view written(exact, static_cast<std::size_t>(end - exact));
  const std::size_t point = std::min(written.find('.'), written.size());
  const std::size_t first = written.find_first_not_of("0.");
  d.exponent = static_cast<int>(point) - static_cast<int>(first) - (first < point ? 1 : 0);
  char significant[8];
  std::size_t taken = 0;
  for (std::size_t i = first; i < written.size() && taken < 8; ++i) {
    if (written[i] != '.') significant[taken++] = written[i];
  }
  std::fill(significant + taken, significant + 8, '0');
  std::copy(significant, significant + 7, d.digits.begin());
  if (significant[7] >= '5') {
    int i = 6;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits[0] = '1';
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  d.count = 7;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

std::string numberText(float value) {
  const SevenDigits d = sevenDigits(value);
  const std::string_view digits = d.text();
  std::string text = d.negative ? "-" : " ";
  const int n = d.count;
  const int lastExponent = d.exponent - (n - 1);
  if (lastExponent >= -7 && lastExponent <= 7 && n + lastExponent <= 7) {
    const int k = n + lastExponent;  // digits before the point
    if (k <= 0) {
      text += '.';
      text.append(-k, '0');
      text += digits;
    } else if (k < n) {
      text += digits.substr(0, k);
      text += '.';
      text += digits.substr(k);
    } else {
      text += digits;
      text.append(k - n, '0');
    }
    return text;
  }
  text += digits[0];
  if (n > 1) {
    text += '.';
    text += digits.substr(1);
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

#include "text/number_forms.h"

#include <algorithm>
#include <array>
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

// GCC's and clang's 128-bit integer, outside ISO C++.
__extension__ typedef unsigned __int128 Wide;

// base^0 to base^(count - 1).
template <std::size_t count>
constexpr std::array<Wide, count> powersOf(unsigned base) {
  std::array<Wide, count> powers{};
  Wide power = 1;
  for (Wide& p : powers) {
    p = power;
    power *= base;
  }
  return powers;
}
// The scales of the smallest float (10^52 times 1.4e-45) and of the largest (10^-31 times 3.4e38).
constexpr auto powersOfFive = powersOf<53>(5);
constexpr auto powersOfTen = powersOf<32>(10);

// floor(m * 2^e * 10^k), exact, for a float's m and e and a k that makes it a nine-digit number
// at most. For k >= 0 it is m * 5^k * 2^(e + k); for k < 0, m * 2^e divided by 10^-k (then m * 2^e
// is a whole number below 2^128).
std::uint64_t scaledDown(std::uint32_t m, int e, int k) {
  if (k < 0) return static_cast<std::uint64_t>((Wide{m} << e) / powersOfTen[-k]);
  const Wide five = powersOfFive[k];
  const int shift = -(e + k);
  if (shift <= 0) return static_cast<std::uint64_t>((m * five) << -shift);
  // The result is below 2^30, so m * 5^k is below 2^(shift + 30): within 128 bits while the shift
  // is below 64. Below about 1e-37 m * 5^k needs more bits; there the shift is 64 or more, and
  // floor(m * 5^k / 2^64) is taken from the two 64-bit halves of 5^k, each product exact.
  if (shift < 64) return static_cast<std::uint64_t>((m * five) >> shift);
  const Wide high = Wide{m} * (five >> 64) + ((Wide{m} * static_cast<std::uint64_t>(five)) >> 64);
  return static_cast<std::uint64_t>(high >> (shift - 64));
}

}  // namespace

SevenDigits sevenDigits(float value) {
  // The magnitude is m * 2^e exactly, m a whole number below 2^24.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  int biased = static_cast<int>((bits >> 23) & 0xff);
  std::uint32_t fraction = bits & 0x7fffff;
  // No number form has infinity or NaN: an infinity (arithmetic past the largest value) shows as
  // the largest value, as a typed value beyond it is saturated, and NaN as 0.
  if (biased == 0xff) {
    if (fraction != 0) return {};
    biased = 0xfe;
    fraction = 0x7fffff;
  }
  if (biased == 0 && fraction == 0) return {};  // zero of either sign
  SevenDigits d;
  d.negative = (bits >> 31) != 0;
  const std::uint32_t m = biased == 0 ? fraction : fraction | 0x800000;
  const int e = biased == 0 ? -149 : biased - 150;
  // The power of ten of the first digit is that of the highest bit, 2^b, or one more; 1233 / 4096
  // is log10(2) closely enough for every float's b.
  const int b = std::bit_width(m) - 1 + e;
  d.exponent = (b * 1233) >> 12;
  // t = floor(magnitude * 10^(7 - exponent)): the first eight significant digits of the exact
  // value, nine when the exponent is one more.
  std::uint64_t t = scaledDown(m, e, 7 - d.exponent);
  if (t >= 100'000'000) {
    t /= 10;  // floor(floor(x) / 10) is floor(x / 10): still exact
    ++d.exponent;
  }
  // Seven digits, rounded up when the eighth is 5 or more; 9999999 rounds up to 1000000 with the
  // exponent one more.
  d.significand = (t + 5) / 10;
  if (d.significand == 10'000'000) {
    d.significand = 1'000'000;
    ++d.exponent;
  }
  return d;
}

char* writeSignificantDigits(char* out, const SevenDigits& digits) {
  std::uint64_t significant = digits.significand;
  while (significant > 9 && significant % 10 == 0) significant /= 10;
  return std::to_chars(out, out + 7, significant).ptr;
}

std::string numberText(float value) {
  const SevenDigits d = sevenDigits(value);
  char room[7];
  const std::string_view digits(room,
                                static_cast<std::size_t>(writeSignificantDigits(room, d) - room));
  std::string text = d.negative ? "-" : " ";
  const int n = static_cast<int>(digits.size());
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

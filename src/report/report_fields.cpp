#include "report/report_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/number_forms.h"

namespace musurvey {

namespace {

// The digits of the field's whole number, "-" in front when it is below zero; returns how many.
int wholeDigits(float value, char (&digits)[64]) {
  // The string form holds exactly the seven significant digits the field starts from; a whole
  // value of up to seven digits (every reading and distance) is its own string form.
  const double exact = value;
  if (std::fabs(exact) < 1e7) {
    const long whole = static_cast<long>(exact);
    if (static_cast<double>(whole) == exact) {
      unsigned long magnitude = whole < 0 ? -static_cast<unsigned long>(whole) : whole;
      char reversed[8];
      int count = 0;
      do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
      } while (magnitude != 0);
      int length = 0;
      if (whole < 0) digits[length++] = '-';
      while (count > 0) digits[length++] = reversed[--count];
      return length;
    }
  }
  const double rounded = std::round(numericValue(numberText(value)));
  if (std::fabs(rounded) < 0x1p63) {
    return static_cast<int>(
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(rounded)).ptr -
        digits);
  }
  return std::snprintf(digits, sizeof digits, "%.0f", rounded);
}

// "00" to "99", two digits at a time.
constexpr std::array<char, 200> digitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Whether the value is a whole number from 0 up to the largest that fits the places (every
// reading and distance of a survey).
bool fitsWholeField(float value, int positions) {
  constexpr float limits[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  if (positions < 1 || positions > 7 || !(value >= 0 && value < limits[positions])) return false;
  return static_cast<float>(static_cast<unsigned>(value)) == value;
}

// The digits of a whole number, written towards the front from the end of its blanks.
void putWholeDigits(char* fieldEnd, unsigned whole) {
  char* end = fieldEnd;
  while (whole >= 10) {
    end -= 2;
    std::memcpy(end, &digitPairs[2 * (whole % 100)], 2);
    whole /= 100;
  }
  if (whole != 0 || end == fieldEnd) *--end = static_cast<char>('0' + whole);
}

// A value that fits its places as a whole number, written straight into its blanks.
bool appendFittingWholeField(FilledPattern& out, float value, int positions) {
  if (!fitsWholeField(value, positions)) return false;
  const auto whole = static_cast<unsigned>(value);
  char* const fieldEnd = out.appendBlanks(static_cast<std::size_t>(positions));
  if (positions >= 2 && whole < 100) {
    // A reading: two places, the first a blank below 10, with no branch on the value.
    std::memcpy(fieldEnd - 2, &fields::readingPlaces[2 * whole], 2);
    return true;
  }
  putWholeDigits(fieldEnd, whole);
  return true;
}

// Every other value, through its string form.
[[gnu::noinline]] void appendAnyNumericField(FilledPattern& out, float value, int positions) {
  char digits[64];
  const int length = wholeDigits(value, digits);
  if (length > positions) {
    out.append("%");
  } else {
    out.appendBlanks(static_cast<std::size_t>(positions - length));
  }
  out.append(std::string_view(digits, static_cast<std::size_t>(length)));
}

void appendNumericField(FilledPattern& out, float value, int positions) {
  if (!appendFittingWholeField(out, value, positions)) appendAnyNumericField(out, value, positions);
}

// The first five characters, filled up with blanks.
void appendTextField(FilledPattern& out, const std::string& text) {
  constexpr std::size_t width = 5;
  char* const field = out.appendBlanks(width) - width;
  const std::size_t size = text.size();
  if (size <= 2) {
    const std::uint32_t filled = fields::shortTextPair(text);
    field[0] = static_cast<char>(filled & 0xff);
    field[1] = static_cast<char>(filled >> 8);
    return;
  }
  std::memcpy(field, text.data(), std::min(size, width));
}

}  // namespace

std::string numericField(float value, int positions) {
  FilledPattern field;
  appendNumericField(field, value, positions);
  return std::string(field.text());
}

std::string textField(std::string_view text) {
  FilledPattern field;
  appendTextField(field, std::string(text));
  return std::string(field.text());
}

FilledPattern fillDistancePattern(float start, float end) {
  FilledPattern pattern;
  // Every distance of a survey fits its five places: the row's characters are then filled in
  // where they stand.
  if (fitsWholeField(start, 5) && fitsWholeField(end, 5)) {
    char* const row = pattern.appendBlanks(17) - 17;
    putWholeDigits(row + 5, static_cast<unsigned>(start));
    std::memcpy(row + 5, " - ", 3);
    putWholeDigits(row + 13, static_cast<unsigned>(end));
    return pattern;
  }
  appendNumericField(pattern, start, 5);
  pattern.append(" - ");
  appendNumericField(pattern, end, 5);
  pattern.append("    ");
  return pattern;
}

std::string_view flagText(Flag flag) {
  switch (flag) {
    case Flag::none:
      return "";
    case Flag::marginal:
      return "*";
    case Flag::corrective:
      return "**";
    case Flag::immediate:
      return "!!";
  }
  return "";
}

void appendAnyReadingPattern(FilledPattern& pattern, float reading, Flag flag) {
  appendNumericField(pattern, reading, 2);
  appendTextField(pattern, std::string(flagText(flag)));
}

FilledPattern fillLabelPattern(const std::string& label) {
  FilledPattern pattern;
  appendTextField(pattern, label);
  pattern.append("  ");
  return pattern;
}

std::string distancePattern(float start, float end) {
  return std::string(fillDistancePattern(start, end).text());
}

std::string readingPattern(float reading, Flag flag) {
  return std::string(fillReadingPattern(reading, flag).text());
}

std::string labelPattern(std::string_view label) {
  return std::string(fillLabelPattern(std::string(label)).text());
}

int centringColumn(int span, int length) {
  const int twice = span - length;
  if (twice % 2 == 0) return twice / 2;
  // Halfway between two whole numbers: the even one.
  const int below = (twice - 1) / 2;  // exact, so it is the lower neighbour
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace musurvey

#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "entry/test_data_set.h"

namespace musurvey {

// A filled-in pattern, held where it is filled in: the report fills in several hundred of them
// for one data set, each written as one step.
class FilledPattern {
 public:
  // Room for two of the widest numeric fields (a sign, the 39 digits of the largest single
  // value and "%") with the literal characters between and after them.
  static constexpr std::size_t capacity = 96;

  std::string_view text() const { return {characters_, size_}; }
  // What would not fit is left out; no pattern of the report comes near the capacity.
  void append(std::string_view text) {
    const std::size_t count = std::min(text.size(), capacity - size_);
    std::memcpy(characters_ + size_, text.data(), count);
    size_ += count;
  }
  // Returns the end of the blanks, for a field to be filled in from the right.
  char* appendBlanks(std::size_t count) {
    count = std::min(count, capacity - size_);
    // Up to one word of blanks is written whole, of which the count are kept.
    std::memset(characters_ + size_, ' ', count <= slack ? slack : count);
    size_ += count;
    return characters_ + size_;
  }
  // Appends up to eight characters given as one word, the first in its lowest byte, in one write.
  void appendWord(std::uint64_t characters, std::size_t count) {
    if constexpr (std::endian::native == std::endian::big) {
      characters = __builtin_bswap64(characters);
    }
    std::memcpy(characters_ + size_, &characters, sizeof characters);
    size_ += std::min(count, capacity - size_);
  }

 private:
  // Beyond the capacity: room for one word written whole at the end.
  static constexpr std::size_t slack = 8;
  char characters_[capacity + slack];
  std::size_t size_ = 0;
};

// A numeric field of `positions` places: the value taken to seven significant digits and rounded
// to a whole number (a half away from zero), right-aligned with blanks in front. A number that
// needs more places widens the field and gets a "%" in front ("%100" for 100 in two places).
std::string numericField(float value, int positions);

// A text field of five places: the first five characters, filled up with blanks.
std::string textField(std::string_view text);

// "##### - #####    ": the two distances of a table row.
FilledPattern fillDistancePattern(float start, float end);
namespace fields {

// The two places of a reading from 0 to 99, a blank in front below 10.
inline constexpr std::array<char, 200> readingPlaces = [] {
  std::array<char, 200> places{};
  for (int i = 0; i < 100; ++i) {
    places[2 * i] = i < 10 ? ' ' : static_cast<char>('0' + i / 10);
    places[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return places;
}();

// The first two characters of a text of up to two, filled up with blanks, as two bytes (the
// first in the low byte). Taken without a branch on the length, which follows the readings:
// data()[0] and data()[1 unless empty] are always there to be read, the terminating '\0' among
// them (the smaller of the length and 1 the compiler makes a branch).
inline std::uint32_t shortTextPair(const std::string& text) {
  const std::size_t size = text.size();
  const char* characters = text.data();
  const auto first = static_cast<std::uint8_t>(characters[0]);
  const auto second = static_cast<std::uint8_t>(characters[static_cast<std::size_t>(size != 0)]);
  const std::uint32_t kept = (std::uint32_t{1} << (8 * size)) - 1;
  const std::uint32_t both = first | std::uint32_t{second} << 8;
  return (both & kept) | (0x2020 & ~kept);
}

// "##\   \" for a whole reading from 0 to 99 with an empty flag, as a word (the first character
// in the lowest byte), the flag's two places left 0 for it to be put in.
inline constexpr std::array<std::uint64_t, 100> readingWords = [] {
  std::array<std::uint64_t, 100> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<std::uint8_t>(readingPlaces[2 * i]) |
               std::uint64_t{static_cast<std::uint8_t>(readingPlaces[2 * i + 1])} << 8 |
               std::uint64_t{0x202020} << 32;
  }
  return words;
}();

}  // namespace fields

// The text of a flag as the report prints it: "", "*", "**" or "!!".
std::string_view flagText(Flag flag);

// "##\   \" filled in for every other reading.
void appendAnyReadingPattern(FilledPattern& pattern, float reading, Flag flag);

// "##\   \": a reading and its flag. Every reading of a survey is a whole number below 100 and
// every flag at most two characters: the seven characters are then put together where the
// report fills in several hundred of them, without a call.
inline FilledPattern fillReadingPattern(float reading, Flag flag) {
  FilledPattern pattern;
  if (reading >= 0 && reading < 100) {
    const auto whole = static_cast<unsigned>(reading);
    if (static_cast<float>(whole) == reading) {
      pattern.appendWord(
          fields::readingWords[whole] |
              std::uint64_t{fields::shortTextPair(std::string(flagText(flag)))} << 16,
          7);
      return pattern;
    }
  }
  appendAnyReadingPattern(pattern, reading, flag);
  return pattern;
}
// "\   \  ": a run label over its reading column.
FilledPattern fillLabelPattern(const std::string& label);

// The same patterns as strings.
std::string distancePattern(float start, float end);
std::string readingPattern(float reading, Flag flag);
std::string labelPattern(std::string_view label);

// The column where a centred header text starts: (span - length) / 2, a half going to the even
// neighbour. The airport name is centred with span 92, the device name with 81.
int centringColumn(int span, int length);

}  // namespace musurvey

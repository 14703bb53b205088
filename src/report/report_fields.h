#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
  void append(std::string_view text);
  // Returns the end of the blanks, for a field to be filled in from the right.
  char* appendBlanks(std::size_t count);

 private:
  // Beyond the capacity: room for one word of blanks written whole at the end.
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
// "##\   \": a reading and its flag.
FilledPattern fillReadingPattern(float reading, const std::string& flag);
// "\   \  ": a run label over its reading column.
FilledPattern fillLabelPattern(const std::string& label);

// The same patterns as strings.
std::string distancePattern(float start, float end);
std::string readingPattern(float reading, std::string_view flag);
std::string labelPattern(std::string_view label);

// The column where a centred header text starts: (span - length) / 2, a half going to the even
// neighbour. The airport name is centred with span 92, the device name with 81.
int centringColumn(int span, int length);

}  // namespace musurvey

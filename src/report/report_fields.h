#pragma once

#include <cstddef>
#include <string_view>

#include "records/test_data_set.h"

namespace musurvey {

// The report's fields and patterns. Each is written at `out` and returns the end of what it wrote,
// as std::to_chars does; a report step forms its pattern in a buffer of patternRoom characters
// and writes it whole.

// A numeric field of `positions` places: the value taken to seven significant digits and rounded
// to a whole number (a half away from zero), right-aligned with blanks in front. A number that
// needs more places widens the field and gets a "%" in front ("%100" for 100 in two places).
// It takes `positions` characters, or at most numericFieldRoom where the number is wider.
char* writeNumericField(char* out, float value, int positions);
// A "%", a sign and the 39 digits of the largest value.
constexpr std::size_t numericFieldRoom = 41;

// A text field of five places: the first five characters, filled up with blanks.
char* writeTextField(char* out, std::string_view text);

// "##### - #####    ": the two distances of a table row.
char* writeDistancePattern(char* out, float start, float end);
// "##\   \": a reading and its flag.
char* writeReadingPattern(char* out, float reading, Flag flag);
// "\   \  ": a run label over its reading column.
char* writeLabelPattern(char* out, std::string_view label);

// Room for any of the patterns: the distance pattern with two numeric fields at their widest.
constexpr std::size_t patternRoom = 2 * numericFieldRoom + 7;

// The column where a centred header text starts: (span - length) / 2, a half going to the even
// neighbour. The airport name is centred with span 92, the device name with 81.
int centringColumn(int span, int length);

}  // namespace musurvey

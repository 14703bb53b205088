#pragma once

#include <string>
#include <string_view>

#include "records/test_data_set.h"

namespace musurvey {

// The report's fields and patterns, each appended to `out` (a report step forms its pattern in
// one buffer and writes it whole).

// A numeric field of `positions` places: the value taken to seven significant digits and rounded
// to a whole number (a half away from zero), right-aligned with blanks in front. A number that
// needs more places widens the field and gets a "%" in front ("%100" for 100 in two places).
void appendNumericField(std::string& out, float value, int positions);

// A text field of five places: the first five characters, filled up with blanks.
void appendTextField(std::string& out, std::string_view text);

// "##### - #####    ": the two distances of a table row.
void appendDistancePattern(std::string& out, float start, float end);
// "##\   \": a reading and its flag.
void appendReadingPattern(std::string& out, float reading, Flag flag);
// "\   \  ": a run label over its reading column.
void appendLabelPattern(std::string& out, std::string_view label);

// The column where a centred header text starts: (span - length) / 2, a half going to the even
// neighbour. The airport name is centred with span 92, the device name with 81.
int centringColumn(int span, int length);

}  // namespace musurvey

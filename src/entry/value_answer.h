#pragma once

#include <string>
#include <string_view>

#include "console/console_screen.h"

namespace musurvey {

// askText for an answer whose value is kept as a single-precision number (a reading, a distance).
// An answer whose value lies beyond that range is refused the way an overflowing number answer
// is ("Overflow", "Redo from start") and the question is asked again, so that the data set
// already typed is never lost to it.
std::string askValueText(ConsoleScreen& console, std::string_view prompt, PromptMark mark,
                         LineEnd lineEnd);

// The single-precision value of a typed answer: its numericValue, 0 for no number.
float valueOf(std::string_view answer);

}  // namespace musurvey

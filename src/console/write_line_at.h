#pragma once

#include <string_view>

#include "console/console_screen.h"

namespace musurvey {

// A screen line placed where it belongs: moveCursor to the row and column, then the text with a
// line end.
inline void writeLineAt(ConsoleScreen& console, int row, int column, std::string_view text) {
  console.moveCursor(row, column);
  console.writeText(text, LineEnd::yes);
}

}  // namespace musurvey

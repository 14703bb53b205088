#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "text/screen_model.h"

namespace musurvey::testing {

// One screen as scripted mode showed it before an answer: the cursor and the 25 rows (UTF-8,
// trailing blanks removed).
struct ScreenDump {
  int row = 0;
  int column = 0;
  std::array<std::string, 25> rows;

  // Row 1 to 25.
  const std::string& line(int number) const { return rows.at(number - 1); }
  // The whole screen, rows joined by line feeds, for failure messages and searches.
  std::string text() const;
};

// The cursor and the rows that are not empty, each with its number.
void PrintTo(const ScreenDump& screen, std::ostream* out);

// Splits the output of a scripted terminal into its screens.
std::vector<ScreenDump> parseScreenDumps(const std::string& output);

// The screen as it stands now, as scripted mode would show it.
ScreenDump screenNow(const ScreenModel& screen);

}  // namespace musurvey::testing

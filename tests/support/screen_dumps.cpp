/*
 * Turns the text written by a scripted terminal back into screens that tests can inspect. A live
 * screen takes the same path, written as a dump and parsed again, so both kinds compare alike.
 */
#include "support/screen_dumps.h"

#include <sstream>

#include "platform/scripted_terminal.h"

namespace musurvey::testing {

std::string ScreenDump::text() const {
  std::string all;
  for (const std::string& row : rows) all += row + '\n';
  return all;
}

void PrintTo(const ScreenDump& screen, std::ostream* out) {
  *out << "screen with the cursor at " << screen.row << "," << screen.column << ":";
  for (int row = 1; row <= 25; ++row) {
    if (!screen.line(row).empty())
      *out << "\n  " << (row < 10 ? " " : "") << row << "|" << screen.line(row);
  }
}

std::vector<ScreenDump> parseScreenDumps(const std::string& output) {
  std::vector<ScreenDump> dumps;
  std::istringstream in(output);
  std::string header;
  while (std::getline(in, header)) {
    if (header.empty() || header[0] != '\f') continue;
    ScreenDump dump;
    const std::size_t comma = header.find(',');
    // The header is a form feed, the row, a comma and the column: "\f12,40" gives row 12 and
    // column 40.
    dump.row = std::stoi(header.substr(1, comma - 1));
    dump.column = std::stoi(header.substr(comma + 1));
    // Takes 25 lines whatever they hold; if the output ends early, the remaining rows stay empty.
    for (std::string& row : dump.rows) std::getline(in, row);
    dumps.push_back(std::move(dump));
  }
  return dumps;
}

ScreenDump screenNow(const ScreenModel& screen) {
  std::ostringstream dump;
  writeScreenDump(dump, screen);
  return parseScreenDumps(dump.str()).at(0);
}

}  // namespace musurvey::testing

#include "support/screen_dumps.h"

#include <sstream>

namespace musurvey::testing {

const std::string& ScreenDump::at(int row) const {
  static const std::string empty;
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : empty;
}

bool ScreenDump::shows(const std::string& text) const {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

std::vector<ScreenDump> dumpsOf(const std::string& out) {
  std::vector<ScreenDump> dumps;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '\f') {
      ScreenDump dump;
      const std::size_t comma = line.find(',');
      dump.row = std::stoi(line.substr(1, comma - 1));
      dump.column = std::stoi(line.substr(comma + 1));
      dumps.push_back(std::move(dump));
    } else if (!dumps.empty()) {
      dumps.back().rows.push_back(line);
    }
  }
  return dumps;
}

}  // namespace musurvey::testing

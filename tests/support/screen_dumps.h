#pragma once

#include <string>
#include <vector>

namespace musurvey::testing {

// One screen as scripted mode shows it before an answer: the cursor and the 25 rows, trailing
// blanks removed (UTF-8).
struct ScreenDump {
  int row = 0;
  int column = 0;
  std::vector<std::string> rows;  // rows[0] is row 1

  // The row's text, "" for a row past the end of the dump.
  const std::string& at(int row) const;
  // Whether any row holds the text.
  bool shows(const std::string& text) const;
};

// The dumps of a scripted-mode output, in order: dump i is the screen before answer i.
std::vector<ScreenDump> dumpsOf(const std::string& out);

}  // namespace musurvey::testing

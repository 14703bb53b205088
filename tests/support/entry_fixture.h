#pragma once

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/screen_dumps.h"
#include "support/session_fixture.h"

namespace musurvey::testing {

// A session ready for the entry of one single-pass run: 500-foot intervals from 500 feet.
struct EntryFixture : SessionFixture {
  explicit EntryFixture(const std::string& answers = "") : SessionFixture(answers) {
    session.settings.averagingInterval = 500;
    session.data.intervalStart[1] = 500;
    session.data.testType = TestType::single;
    session.data.runCount = 1;
    session.data.runLabel[1] = "       ";
    session.data.firstRun = session.data.lastRun = session.data.currentRun = 1;
  }

  std::vector<ScreenDump> dumps() const { return parseScreenDumps(console.screens.str()); }
  TestDataSet& data() { return session.data; }
};

// Whether the screen is the golden screen of that name in tests/entry/golden.
inline ::testing::AssertionResult isScreen(const std::string& name, const ScreenDump& shown) {
  return isScreen("entry", name, shown);
}

// The screen as the fixture's session shows it now.
inline ScreenDump screenNow(const EntryFixture& f) {
  return screenNow(f.session.console.screen());
}

// Whether any row of the screen holds the text.
inline bool shows(const ScreenDump& dump, const std::string& text) {
  return dump.text().find(text) != std::string::npos;
}

// The answer lines of `count` readings, starting at `first` and counting up by one.
inline std::string readingLines(int count, int first = 50) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += std::to_string(first + i) + "\n";
  return lines;
}

}  // namespace musurvey::testing

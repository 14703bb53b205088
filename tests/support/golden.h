#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/screen_dumps.h"

namespace musurvey::testing {

// Golden files are checked-in expected outputs under tests/ (tests/report/golden/*.golden,
// tests/<folder>/golden/*.screen). Run the tests with MUSURVEY_UPDATE_GOLDEN=1 in the
// environment to write every golden file from what the program does now, then review the
// difference with git diff before committing it.

// The bytes of the golden file tests/<relativePath>; with MUSURVEY_UPDATE_GOLDEN set the file
// is first written from `actual`.
std::string goldenBytes(const std::string& relativePath, const std::string& actual);

// Whether `actual` holds the bytes of the golden file tests/<relativePath>. On a difference the
// message lists the lines that differ, with carriage returns and control bytes made visible.
::testing::AssertionResult matchesGolden(const std::string& relativePath,
                                         const std::string& actual);

// A screen as its golden file holds it: the line "cursor ROW,COLUMN", then rows 1 to 25 without
// their trailing blanks, each ended by a line feed.
std::string screenText(const ScreenDump& screen);

// Whether the screen is the one in the golden file tests/<relativePath>; a difference is listed
// by row and cursor.
::testing::AssertionResult matchesGoldenScreen(const std::string& relativePath,
                                               const ScreenDump& screen);

// Whether the screen is the golden screen of that name in tests/<folder>/golden.
::testing::AssertionResult isScreen(const std::string& folder, const std::string& name,
                                    const ScreenDump& screen);

}  // namespace musurvey::testing

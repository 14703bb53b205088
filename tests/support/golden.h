#pragma once

#include <string>

namespace musurvey::testing {

// The bytes of a checked-in golden file under tests/. With MUSURVEY_UPDATE_GOLDEN set in the
// environment the file is first written from `actual` (review the difference before committing).
std::string goldenBytes(const std::string& relativePath, const std::string& actual);

}  // namespace musurvey::testing

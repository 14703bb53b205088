#pragma once

#include <array>
#include <string>

namespace musurvey {

inline constexpr int creditLineCount = 10;

// The ten lines of the credits screen, already indented. Their texts are configuration supplied
// with the system; the layout (which lines are empty, the indentation) is fixed.
using CreditLines = std::array<std::string, creditLineCount>;

CreditLines defaultCreditLines();

// Reads the credits file (UTF-8): lines starting with # are comments; the others are, in order,
// the authorship sentence, the organisation, its division and office, street address, city and
// postal code, the attention line and the telephone line. Missing texts keep their defaults.
CreditLines creditLinesFromText(const std::string& text);

}  // namespace musurvey

#pragma once

#include <array>
#include <string>

namespace musurvey {

inline constexpr int creditLineCount = 10;

// The ten lines of the credits screen, already indented. Their texts are configuration supplied
// with the system; the layout (which lines are empty, the indentation) is fixed.
using CreditLines = std::array<std::string, creditLineCount>;

CreditLines defaultCreditLines();

// Reads the credits file: one text for each of the seven non-empty lines, in order (authorship
// sentence, the fixed "Address" line is not in it, organisation, division and office, street,
// city and postal code, attention line, telephone line). Missing texts fall back to the defaults.
CreditLines creditLinesFromText(const std::string& text);

}  // namespace musurvey

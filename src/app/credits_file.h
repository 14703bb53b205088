#pragma once

#include <cstddef>
#include <filesystem>

#include "app/credit_lines.h"

namespace musurvey {

// The largest credits file read: ten lines of text and their comments.
inline constexpr std::size_t largestCreditsFile = 64 * 1024;

// The credit lines of the credits file "credits.txt": the one in programDirectory (beside the
// executable) if there is one, else the one in dataDirectory (where the system is installed),
// else the built-in lines. An empty directory path is skipped, and so is a credits file that is
// no regular file or is larger than largestCreditsFile.
CreditLines readCreditsFile(const std::filesystem::path& programDirectory,
                            const std::filesystem::path& dataDirectory);

}  // namespace musurvey

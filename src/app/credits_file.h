#pragma once

#include <filesystem>

#include "app/credit_lines.h"

namespace musurvey {

// The credit lines of the credits file "credits.txt": the one in programDirectory (beside the
// executable) if there is one, else the one in dataDirectory (where the system is installed),
// else the built-in lines. An empty directory path is skipped.
CreditLines readCreditsFile(const std::filesystem::path& programDirectory,
                            const std::filesystem::path& dataDirectory);

}  // namespace musurvey

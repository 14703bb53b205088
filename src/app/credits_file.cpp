#include "app/credits_file.h"

#include <fstream>
#include <sstream>

namespace musurvey {

CreditLines readCreditsFile(const std::filesystem::path& programDirectory,
                            const std::filesystem::path& dataDirectory) {
  for (const std::filesystem::path& directory : {programDirectory, dataDirectory}) {
    if (directory.empty()) continue;
    std::ifstream in(directory / "credits.txt", std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    return creditLinesFromText(text.str());
  }
  return defaultCreditLines();
}

}  // namespace musurvey

#include "app/credits_file.h"

#include "platform/regular_file.h"

namespace musurvey {

CreditLines readCreditsFile(const std::filesystem::path& programDirectory,
                            const std::filesystem::path& dataDirectory) {
  for (const std::filesystem::path& directory : {programDirectory, dataDirectory}) {
    if (directory.empty()) continue;
    const RegularFileRead file =
        readRegularFile((directory / "credits.txt").string(), largestCreditsFile);
    if (file.status == RegularFileRead::Status::read) return creditLinesFromText(file.bytes);
  }
  return defaultCreditLines();
}

}  // namespace musurvey

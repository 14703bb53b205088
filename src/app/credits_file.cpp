/*
 * Looks for the credits file directory by directory; a read that fails in one only moves the
 * search on and is not reported.
 */
#include "app/credits_file.h"

#include "platform/regular_file.h"

namespace musurvey {

CreditLines readCreditsFile(std::initializer_list<std::filesystem::path> directories) {
  for (const std::filesystem::path& directory : directories) {
    if (directory.empty()) continue;
    const RegularFileRead file =
        readRegularFile((directory / "credits.txt").string(), largestCreditsFile);
    if (file.status == RegularFileRead::Status::read) return creditLinesFromText(file.bytes);
  }
  return defaultCreditLines();
}

std::filesystem::path configurationDirectory(const std::filesystem::path& prefix) {
  // The comparison is by spelling alone, without the disk: "/usr/../usr/" counts as /usr, a link
  // to it does not.
  std::filesystem::path normal = prefix.lexically_normal();
  if (!normal.has_filename()) normal = normal.parent_path();  // "/usr/" is "/usr"
  if (normal == "/usr") return "/etc/musurvey";
  return prefix / "etc" / "musurvey";
}

}  // namespace musurvey

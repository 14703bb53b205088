/*
 * Chooses the paper from two optional texts, the variable first and the file second, and falls
 * back to Letter when neither yields a name.
 */
#include "documents/paper_size.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/host_paper.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

// What isspace() counts as a blank in the C locale.
constexpr std::string_view blanks = " \t\n\v\f\r";

// The first word of the first line that holds anything besides a comment.
std::string_view firstPaperName(std::string_view file) {
  while (!file.empty()) {
    const std::size_t end = std::min(file.find('\n'), file.size());
    const std::string_view line = trimmed(file.substr(0, end), blanks);
    // A last line without a newline ends at size(), so `end + 1` would pass the end: for "a4", end
    // is 2 and 2 is removed, not 3.
    file.remove_prefix(std::min(end + 1, file.size()));
    if (line.empty() || line.front() == '#') continue;
    return line.substr(0, line.find_first_of(" \t\r\v\f"));
  }
  return {};
}

PaperSize paperNamed(std::string_view name) {
  std::string lower(name);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "a4" ? a4Paper : letterPaper;
}

}  // namespace

PaperSize choosePaperSize(std::optional<std::string_view> papersizeVariable,
                          std::optional<std::string_view> papersizeFile) {
  // A variable of blanks alone counts as unset and lets the file decide; one with an unknown name
  // does not, and gives Letter at once.
  if (papersizeVariable && !trimmed(*papersizeVariable, blanks).empty()) {
    return paperNamed(trimmed(*papersizeVariable, blanks));
  }
  if (papersizeFile) {
    const std::string_view name = firstPaperName(*papersizeFile);
    if (!name.empty()) return paperNamed(name);
  }
  return letterPaper;
}

PaperSize hostPaperSize() {
  const HostPaperFacts facts = readHostPaperFacts();
  return choosePaperSize(facts.papersizeVariable, facts.papersizeFile);
}

}  // namespace musurvey

/*
 * Builds the ten screen lines from seven texts. Texts read from a file are converted to code page
 * 437 and topped up from the defaults by position. Both public functions then go through layOut,
 * which adds the indentation and the empty lines.
 */
#include "app/credit_lines.h"

#include <sstream>
#include <vector>

#include "text/cp437.h"

namespace musurvey {
namespace {

constexpr int configurableCount = 7;

// Indexes texts 0 to 6 unchecked, so callers must pass at least seven.
CreditLines layOut(const std::vector<std::string>& texts) {
  const std::string indent(14, ' ');
  return {"   " + texts[0],
          "   Address any comments or questions to:",
          "",
          indent + texts[1],
          indent + texts[2],
          indent + texts[3],
          indent + texts[4],
          indent + texts[5],
          "",
          indent + texts[6]};
}

const std::vector<std::string>& defaultTexts() {
  static const std::vector<std::string> texts = {
      "This program is musurvey, the runway friction survey evaluation.",
      "The musurvey maintainers",
      "Runway friction survey evaluation",
      "The manual: man musurvey",
      "A summary of its use: musurvey --help",
      "Attention: friction survey software support",
      "Changes and copyright: /usr/share/doc/musurvey",
  };
  return texts;
}

}  // namespace

CreditLines defaultCreditLines() {
  return layOut(defaultTexts());
}

CreditLines creditLinesFromText(const std::string& text) {
  std::vector<std::string> texts;
  std::istringstream lines(text);
  std::string line;
  while (texts.size() < configurableCount && std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank line is no comment: it takes its place as an empty text and suppresses the default.
    if (!line.empty() && line.front() == '#') continue;
    texts.push_back(cp437::fromUtf8(line));
  }
  // A file with two texts gets defaults 2 to 6.
  for (std::size_t i = texts.size(); i < configurableCount; ++i) {
    texts.push_back(defaultTexts()[i]);
  }
  return layOut(texts);
}

}  // namespace musurvey

/*
 * Reads a typed answer as one whole item or refuses it. A refused text is an empty optional, while
 * a number carries a status that tells a malformed answer from one too large. The number's form is
 * checked by hand first, so numericValue sees only well-formed numbers.
 */
#include "text/text_items.h"

#include <cctype>

#include "text/number_forms.h"

namespace musurvey {
namespace {

bool isItemBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<std::string> textItem(std::string_view answer) {
  std::size_t i = 0;
  while (i < answer.size() && isItemBlank(answer[i])) ++i;
  if (i < answer.size() && answer[i] == '"') {
    const auto close = answer.find('"', i + 1);
    // An unclosed quote takes all that follows it, commas and trailing blanks included.
    if (close == std::string_view::npos) return std::string(answer.substr(i + 1));
    for (std::size_t j = close + 1; j < answer.size(); ++j) {
      if (answer[j] != ' ') return std::nullopt;
    }
    return std::string(answer.substr(i + 1, close - i - 1));
  }
  std::string_view rest = answer.substr(i);
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  return std::string(rest);
}

NumberItem numberItem(std::string_view answer) {
  std::string compact;
  for (char c : answer) {
    // Blanks between digits go too, so "1 2 3" reads as 123.
    if (!isItemBlank(c)) compact += c;
  }
  if (compact.empty()) return {NumberItem::Status::valid, 0};
  // The whole answer must be one number: sign, digits with at most one point, exponent.
  std::size_t i = 0;
  if (compact[i] == '+' || compact[i] == '-') ++i;
  bool anyDigit = false;
  while (i < compact.size() && isDigit(compact[i])) ++i, anyDigit = true;
  if (i < compact.size() && compact[i] == '.') {
    ++i;
    while (i < compact.size() && isDigit(compact[i])) ++i, anyDigit = true;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" are invalid.
  if (!anyDigit) return {};
  if (i < compact.size() &&
      (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    ++i;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
    bool exponentDigit = false;
    while (i < compact.size() && isDigit(compact[i])) ++i, exponentDigit = true;
    if (!exponentDigit) return {};
  }
  if (i != compact.size()) return {};
  const double value = numericValue(compact);
  // 1E39 has a valid form but exceeds the largest single, about 3.4E38, so it is an overflow and
  // not invalid.
  if (!fitsSingle(value)) return {NumberItem::Status::overflow, 0};
  return {NumberItem::Status::valid, static_cast<float>(value)};
}

}  // namespace musurvey

/*
 * Asks until the answer's value fits single precision, but returns the text, so that a caller can
 * tell an empty answer from a typed 0.
 */
#include "entry/value_answer.h"

#include "text/number_forms.h"

namespace musurvey {

std::string askValueText(ConsoleScreen& console, std::string_view prompt, PromptMark mark,
                         LineEnd lineEnd) {
  for (;;) {
    std::string answer = console.askText(prompt, mark, lineEnd);
    if (fitsSingle(numericValue(answer))) return answer;
    console.redoFromStart(true);
  }
}

float valueOf(std::string_view answer) {
  return toSingle(numericValue(answer));
}

}  // namespace musurvey

/*
 * Each answer is collected by readAnswer, which writes the prompt and takes one line, from the
 * queued answers first and from the terminal once none is left. Characters from both sources pass
 * through type, so the answer and its echo on the screen model stay in step. askText and askNumber
 * then parse the line and go round through redoFromStart until it is valid, while askLine returns
 * it unparsed.
 */
#include "console/console_screen.h"

#include <iterator>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "text/control_bytes.h"
#include "text/number_forms.h"
#include "text/text_items.h"

namespace musurvey {

ConsoleScreen::ConsoleScreen(Terminal& terminal) : terminal_(terminal) {}

void ConsoleScreen::clearScreen() {
  screen_.clear();
}

void ConsoleScreen::moveCursor(int row, int column) {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns) {
    raiseError(errnum::illegalFunctionCall);
  }
  screen_.setCursor(row, column);
}

void ConsoleScreen::setColors(int foreground, int background) {
  // Checked before the casts, which would otherwise turn 256 into 0 and let it pass as a colour.
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    raiseError(errnum::illegalFunctionCall);
  }
  screen_.setColors(static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background));
}

void ConsoleScreen::writeText(std::string_view text, LineEnd lineEnd) {
  // The qualifier reaches the channel function; without it the name would find this member, which
  // hides the free function.
  musurvey::writeText(screen_, text, lineEnd);
}

void ConsoleScreen::writeNumber(float value, LineEnd lineEnd) {
  musurvey::writeNumber(screen_, value, lineEnd);
}

void ConsoleScreen::writeBlanks(int count) {
  musurvey::writeBlanks(screen_, count);
}

void ConsoleScreen::tabTo(int column) {
  musurvey::tabTo(screen_, column);
}

void ConsoleScreen::type(std::string& answer, std::uint8_t character) {
  // Never in an answer, whichever way it was typed (its glyph included): a line end in a name
  // would split the line of the file it is stored in.
  if (isControlByte(character)) return;
  // Once 255 characters are held, a further one is neither stored nor echoed, but Backspace and
  // RETURN still work.
  if (static_cast<int>(answer.size()) >= maxAnswerLength) return;
  answer += static_cast<char>(character);
  screen_.put(character);
}

std::string ConsoleScreen::readAnswer(std::string_view prompt, PromptMark mark, LineEnd lineEnd) {
  writeText(prompt);
  if (mark == PromptMark::yes) writeText("? ");
  std::string answer;
  if (!queued_.empty()) {
    for (char c : queued_.front()) type(answer, static_cast<std::uint8_t>(c));
    queued_.pop_front();
    if (lineEnd == LineEnd::yes) screen_.endLine();
    return answer;
  }
  terminal_.beginAnswer(screen_);
  for (;;) {
    const Key key = terminal_.readKey(screen_);
    if (key.kind == Key::Kind::enter) break;
    if (key.kind == Key::Kind::backspace) {
      // With nothing typed Backspace does nothing, so it cannot eat into the prompt.
      if (!answer.empty()) {
        answer.pop_back();
        screen_.eraseBack();
      }
      continue;
    }
    type(answer, key.character);
  }
  if (lineEnd == LineEnd::yes) screen_.endLine();
  // Runs before the answer is parsed, so one that askNumber then refuses has been observed too.
  if (observer_ && observing_) observer_(answer);
  return answer;
}

void ConsoleScreen::queueAnswers(std::vector<std::string> answers) {
  // Replaces whatever is still queued instead of adding to it.
  queued_.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
}

void ConsoleScreen::redoFromStart(bool afterOverflow) {
  if (afterOverflow) {
    screen_.endLine();
    writeText("Overflow");
  }
  screen_.endLine();
  writeText("Redo from start");
  screen_.endLine();
}

std::string ConsoleScreen::askText(std::string_view prompt, PromptMark mark, LineEnd lineEnd) {
  for (;;) {
    if (auto item = textItem(readAnswer(prompt, mark, lineEnd))) return *item;
    redoFromStart(false);
  }
}

float ConsoleScreen::askNumber(std::string_view prompt, PromptMark mark, LineEnd lineEnd) {
  for (;;) {
    // A refused queued answer is used up: the next pass takes the one queued after it, or reads
    // the terminal when none is left.
    const NumberItem item = numberItem(readAnswer(prompt, mark, lineEnd));
    if (item.status == NumberItem::Status::valid) return item.value;
    redoFromStart(item.status == NumberItem::Status::overflow);
  }
}

std::string ConsoleScreen::askLine(std::string_view prompt) {
  return readAnswer(prompt, PromptMark::no, LineEnd::yes);
}

void ConsoleScreen::setKeyboardLocks(KeyboardLocks locks) {
  terminal_.setKeyboardLocks(locks);
}

}  // namespace musurvey

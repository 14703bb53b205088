#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "text/output_channel.h"
#include "text/screen_model.h"

namespace musurvey {

enum class PromptMark : bool { no = false, yes = true };

inline constexpr int maxAnswerLength = 255;

// The text screen and keyboard through which every screen is drawn and every answer read.
// Answers are whole lines ended with RETURN; invalid items are asked again ("Redo from start")
// and never reach the caller. An answer never holds a byte below 32 or byte 127: such keys are
// ignored like the other control keys.
class ConsoleScreen {
 public:
  explicit ConsoleScreen(Terminal& terminal);

  ScreenModel& screen() { return screen_; }
  const ScreenModel& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }

  void clearScreen();
  // Raises error 5 for a row outside 1 to 25 or a column outside 1 to 80.
  void moveCursor(int row, int column);
  void setColors(int foreground, int background);
  void writeText(std::string_view text, LineEnd lineEnd = LineEnd::no);
  void writeNumber(float value, LineEnd lineEnd = LineEnd::no);
  void writeBlanks(int count);
  void tabTo(int column);

  std::string askText(std::string_view prompt, PromptMark mark, LineEnd lineEnd);
  float askNumber(std::string_view prompt, PromptMark mark, LineEnd lineEnd);
  std::string askLine(std::string_view prompt);

  // The message of an answer that is asked again: a line end, "Overflow" first when the value was
  // beyond single precision, a line end, "Redo from start", a line end.
  void redoFromStart(bool afterOverflow);

  void setKeyboardLocks(KeyboardLocks locks);
  // Row 25 is never written, so the function-key line simply never appears.
  void hideKeyLine() {}

  // Answers given before any key is read, each typed onto the screen as the keyboard's would be
  // and ended with RETURN, without waiting and without showing the terminal anything: the replay
  // of an unfinished data set. The next answer after them is read from the terminal, which then
  // shows the screen they led to.
  void queueAnswers(std::vector<std::string> answers);
  std::size_t queuedAnswers() const { return queued_.size(); }
  // Called with every answer read from the terminal (not with queued ones) once it is complete,
  // before it goes to the question that asked it; none when empty.
  void observeAnswers(std::function<void(const std::string&)> observer) {
    observer_ = std::move(observer);
  }
  // While one stands, no answer is observed (the error trap's own prompts); the observer is
  // called again once it is gone.
  class UnobservedAnswers {
   public:
    explicit UnobservedAnswers(ConsoleScreen& console)
        : console_(console), observing_(console.observing_) {
      console.observing_ = false;
    }
    ~UnobservedAnswers() { console_.observing_ = observing_; }
    UnobservedAnswers(const UnobservedAnswers&) = delete;
    UnobservedAnswers& operator=(const UnobservedAnswers&) = delete;

   private:
    ConsoleScreen& console_;
    bool observing_;
  };

 private:
  // Writes the prompt (and mark), reads one typed line with echo and Backspace.
  std::string readAnswer(std::string_view prompt, PromptMark mark, LineEnd lineEnd);
  // Adds a typed character to the answer and echoes it, unless it cannot be part of one.
  void type(std::string& answer, std::uint8_t character);

  Terminal& terminal_;
  ScreenModel screen_;
  std::deque<std::string> queued_;
  std::function<void(const std::string&)> observer_;
  bool observing_ = true;
};

}  // namespace musurvey

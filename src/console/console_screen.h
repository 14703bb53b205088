#pragma once

#include <string>
#include <string_view>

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

 private:
  // Writes the prompt (and mark), reads one typed line with echo and Backspace.
  std::string readAnswer(std::string_view prompt, PromptMark mark, LineEnd lineEnd);

  Terminal& terminal_;
  ScreenModel screen_;
};

}  // namespace musurvey

#pragma once

#include <istream>
#include <ostream>

#include "platform/terminal.h"

namespace musurvey {

// Scripted mode: every line of the input (LF-ended, a CR before the LF dropped) is one answer
// whose characters are typed as keys, then RETURN. Input is UTF-8 mapped to code page 437; a
// backspace byte (8 or 127) is the Backspace key. Before each answer, and once more at the end,
// the screen goes to the output: "\f" + "ROW,COLUMN", then rows 1 to 25 without trailing blanks,
// as UTF-8. Nothing else is written there. The keys are taken from the input one character at a
// time as the answer reads them, so that a line of any length takes no memory: past its 255
// characters the answer keeps none of them anyway.
class ScriptedTerminal : public Terminal {
 public:
  ScriptedTerminal(std::istream& answers, std::ostream& screens);

  void beginAnswer(const ScreenModel& screen) override;
  Key readKey(const ScreenModel& screen) override;
  void setKeyboardLocks(KeyboardLocks) override {}
  void finish(const ScreenModel& screen) override;

 private:
  std::istream& answers_;
  std::ostream& screens_;
  bool lineOpen_ = false;  // an answer's line is being read and has not ended yet
};

// The screen as scripted mode writes it.
void writeScreenDump(std::ostream& out, const ScreenModel& screen);

}  // namespace musurvey

#pragma once

#include <istream>
#include <ostream>
#include <vector>

#include "platform/terminal.h"

namespace musurvey {

// Scripted mode: every line of the input (LF-ended, a CR before the LF dropped) is one answer
// whose characters are typed as keys, then RETURN. Input is UTF-8 mapped to code page 437; a
// backspace byte (8 or 127) is the Backspace key. Before each answer, and once more at the end,
// the screen goes to the output: "\f" + "ROW,COLUMN", then rows 1 to 25 without trailing blanks,
// as UTF-8. Nothing else is written there.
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
  std::vector<Key> pending_;
  std::size_t next_ = 0;
};

// The screen as scripted mode writes it.
void writeScreenDump(std::ostream& out, const ScreenModel& screen);

}  // namespace musurvey

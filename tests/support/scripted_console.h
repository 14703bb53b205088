#pragma once

#include <sstream>
#include <string>

#include "console/console_screen.h"
#include "platform/scripted_terminal.h"

namespace musurvey::testing {

// A console whose answers come from a script of lines, with the screens it showed kept.
struct ScriptedConsole {
  explicit ScriptedConsole(const std::string& answers = "")
      : input(answers), terminal(input, screens), console(terminal) {}

  // The row's text with trailing blanks removed.
  std::string row(int number) const {
    std::string text = console.screen().rowText(number);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  std::istringstream input;
  std::ostringstream screens;
  ScriptedTerminal terminal;
  ConsoleScreen console;
};

}  // namespace musurvey::testing

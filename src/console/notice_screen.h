#pragma once

#include <string_view>

#include "console/console_screen.h"

namespace musurvey {

// A notice on a screen of its own: what cannot be done (`what`), why (`reason`, folded over as
// many lines as it takes) and what that means for the operator (`meaning`), then "STRIKE 'RETURN'
// TO CONTINUE". After RETURN the screen stands again as it stood (cursor and colours included),
// so that what was under way goes on as if nothing had come between. Never raises: nothing on it
// can fail but the keyboard.
void showNotice(ConsoleScreen& console, std::string_view what, std::string_view reason,
                std::string_view meaning);

}  // namespace musurvey

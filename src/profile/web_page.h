#pragma once

#include <string>

namespace musurvey {

// The start of a self-contained web page up to its opened body: UTF-8, a viewport for phones, a
// policy that lets the page fetch nothing and run no script, and the one style sheet of the
// history's and the comparison's pages. `title` is plain text.
std::string webPageStart(const std::string& title);

// The body and the page closed.
std::string webPageEnd();

}  // namespace musurvey

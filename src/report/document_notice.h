#pragma once

#include <string_view>

#include "console/console_screen.h"

namespace musurvey {

// The notice after a save whose survey document could not be drawn (`reason` says why): the
// report and the survey file are saved without it, and the save is done.
void showDocumentNotice(ConsoleScreen& console, std::string_view reason);

// The notice at the start of a session in which no document can be drawn (the document module or
// a font is not installed): told once, and every save goes on without its document.
void showNoDocumentsNotice(ConsoleScreen& console, std::string_view reason);

}  // namespace musurvey

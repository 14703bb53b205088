#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/credit_lines.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/terminal.h"
#include "records/document_setup.h"
#include "records/saved_output.h"

namespace musurvey {

// Exit statuses of the program.
inline constexpr int exitNormal = 0;
inline constexpr int exitTrapFailure = 1;  // an error met while the trap was busy
inline constexpr int exitUsage = 2;
inline constexpr int exitInputEnded = 3;
// A command that draws finds no font or document module, or cannot draw with them.
inline constexpr int exitNoFonts = 69;
inline constexpr int exitOutputFailed = 74;  // --help or --version could not write (EX_IOERR)
// Another musurvey holds the current directory (sysexits' EX_TEMPFAIL: try again later).
inline constexpr int exitAlreadyRunning = 75;

// Runs the whole program on the given seams: start-up, configuration, the data-set cycle, until
// the operator answers "N" (exitNormal) or an error inside the trap ends it (exitTrapFailure).
// InputEnded from the terminal passes through to the caller. `holdsDirectory` tells whether this
// program holds the current directory's lock now (none: always); without it no data set journal
// is kept there.
// `saved`, when given, receives every file saved and every report printed, in order, once the
// last screen is finished. `documents` is what the survey documents are drawn with (found at the
// first save when not given); when it has no fonts, a notice says so before the first screen.
int runProgram(Terminal& terminal, Devices& devices, Clock& clock, const CreditLines& credits,
               std::function<bool()> holdsDirectory = {}, std::vector<SavedOutput>* saved = nullptr,
               const std::optional<DocumentSetup>& documents = std::nullopt);

}  // namespace musurvey

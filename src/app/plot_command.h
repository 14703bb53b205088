#pragma once

#include "app/command_files.h"
#include "app/command_line.h"

namespace musurvey {

// `musurvey plot`: the friction profile of a survey file drawn into the output file, in the
// format its extension names, on the host's paper. The fonts are looked for first (69 when one
// is missing); a survey file that cannot be read (66) or evaluated (65) gets its problem on `err`
// and nothing is written; the output is written whole or not at all (73).
int runPlotCommand(const PlotOptions& options, CommandHost& host);

}  // namespace musurvey

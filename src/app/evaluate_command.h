#pragma once

#include "app/command_files.h"
#include "app/command_line.h"

namespace musurvey {

// `musurvey evaluate`: each survey file read, evaluated and its disk report formed (several
// files at once, on as many threads as the processors allow), then the reports written and the
// problems said in the order of the survey files; a file that fails gets its problem on `err`
// and no output. With --pdf-dir, each
// survey file evaluated gets its document in that folder, written after the report in the order
// of the survey files. Output files are
// written whole or not at all, after every survey file has been evaluated; the reports of
// several survey files follow one another. With a document asked for, its fonts are looked for
// first: when one is missing nothing is read or written (69). When an output cannot be written,
// the ones after it (report, survey file, document) are not tried, and with several asked for a
// line on `err` names those written and those not. Returns 0, or the status of the first
// failure.
int runEvaluateCommand(const EvaluateOptions& options, CommandHost& host);

}  // namespace musurvey

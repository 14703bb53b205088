#pragma once

#include "app/command_files.h"
#include "app/command_line.h"

namespace musurvey {

// `musurvey history`: every survey file of the paths read and summarized one after the other
// (only the summaries are kept), grouped per airport and runway with their trends, and written
// as the table, --csv and --trend. A file that cannot be used is named on `err` and skipped.
// Outputs are formed first and each written whole, never onto a file read. Returns 0; 65 with
// --strict when a file was skipped (nothing written); 66 when there is no survey file at all;
// 2 when an output is a file read; 73 when an output cannot be written; 69 when a drawn form
// cannot be made.
int runHistoryCommand(const HistoryOptions& options, CommandHost& host);

// `musurvey compare`: the two survey files read and compared, the comparison written. Returns 0,
// 65 for bad data or surveys that do not compare, 66 for a file that cannot be read, 2 for an
// output that is one of them, 73 when it cannot be written, 69 when a drawn form cannot be made.
int runCompareCommand(const CompareOptions& options, CommandHost& host);

}  // namespace musurvey

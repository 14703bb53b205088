#pragma once

#include "journal/save_record.h"
#include "report/formed_save.h"

namespace musurvey {

struct Session;

// The "SEND DATA TO:" screen, asked until the answer is exactly D, P or B; then the printer
// report and/or the disk report (the printer first for B). Ends with a cleared screen and the
// cursor at row 3, column 1, where the credit lines follow. Returns the files the disk report
// put in place (none for the printer alone); `record` goes to the disk report (see
// writeReportFile).
SavedFiles chooseDestination(Session& session, SaveRecord* record = nullptr);

// The printer variant of the report, dated `date`, on the parallel port that the last character
// of printerPort names.
void printReport(Session& session, const CalendarDate& date);

}  // namespace musurvey

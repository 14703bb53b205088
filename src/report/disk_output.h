#pragma once

#include "journal/save_record.h"
#include "platform/clock.h"
#include "report/formed_save.h"

namespace musurvey {

struct Session;

// The disk variant of the report in a new file of the data path, named from the date, the next
// sequence number of the report counter file and the runway. On drive A: or B: the operator is
// asked for a floppy disk first and the disk is tested for write protection. The counter is held
// from its read until it is written anew, so that another program saving into the same folder
// reads the number this one wrote. A report file never replaces an existing one: its name is
// claimed at once when it is put in place, and a taken name moves on to the next free sequence
// number, through 99 and on from 01 (the counter then moves past it too). A counter that is not
// a whole number from 1 to 99 starts the search at 01. Each save makes the data directory again
// first, and a path re-entry during it starts the part of the save under way (the report with its
// counter, or one file beside it) again in the new path.
// Beside the report go its survey file (the report's name and ".csv") and its survey document
// (".pdf"); a name counts as taken when any of the three files holds it.
// The save is formed whole first (report/formed_save.h): one date, read once, for the report, its
// name, the survey file and the document, and every file's bytes, the document drawn in memory,
// before any file is committed. A document that cannot be drawn thus leaves no file of the save.
// Each report name is noted in `record` (the data set journal) before it is claimed. A save of a
// resumed data set whose record names a report already in place that holds this data set's
// report (formed again with the recorded date) completes what is missing beside it (the
// counter past it, the survey file, the document) instead of writing a second report.
// Returns the files of the save, all in place: the report, its survey file, its document.
// The date is that of reportDate unless given.
SavedFiles writeReportFile(Session& session, const CalendarDate& date, SaveRecord* record);
SavedFiles writeReportFile(Session& session, SaveRecord* record = nullptr);

// The one date of the data set's report on every output: the date its save recorded for a
// resumed data set whose save was cut short, else today.
CalendarDate reportDate(Session& session, const SaveRecord* record);

}  // namespace musurvey

#pragma once

namespace musurvey {

struct Session;

// The disk variant of the report in a new file of the data path, named from the date, the next
// sequence number of the report counter file and the runway. On drive A: or B: the operator is
// asked for a floppy disk first and the disk is tested for write protection. A report file never
// replaces an existing one: a taken name moves on to the next free sequence number, through 99
// and on from 01. A counter that is not a whole number from 1 to 99 starts the search at 01.
// Beside the report go its survey file (the report's name and ".csv") and its survey document
// (".pdf"); a name counts as taken when any of the three files holds it.
void writeReportFile(Session& session);

}  // namespace musurvey

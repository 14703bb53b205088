#pragma once

#include "platform/clock.h"
#include "text/output_channel.h"

namespace musurvey {

struct Session;

// The printer variant opens with an empty line and closes with a form feed; a few fixed texts
// are spaced differently on paper.
enum class ReportVariant { printer, disk };

// Writes the friction evaluation report of the session's data set, dated `date`, to an opened
// channel. Every step runs under the error trap with its statement number and is carried out
// again whole when the trap repeats it.
void writeReport(Session& session, OutputChannel& channel, ReportVariant variant,
                 const CalendarDate& date);
// The same, dated today.
void writeReport(Session& session, OutputChannel& channel, ReportVariant variant);

}  // namespace musurvey

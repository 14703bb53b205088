#pragma once

#include "errors/step_trap.h"
#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"
#include "text/output_channel.h"

namespace musurvey {

// The printer variant opens with an empty line and closes with a form feed; a few fixed texts
// are spaced differently on paper.
enum class ReportVariant { printer, disk };

// What a report is written from: the settings it was typed with, the data set and its one date.
struct ReportSource {
  const SessionSettings& settings;
  const TestDataSet& data;
  CalendarDate date;
};

// Writes the friction evaluation report of the data set to an opened channel. Every step runs
// under the trap with its statement number and is carried out again whole when the trap
// repeats it.
void writeReport(StepTrap& trap, const ReportSource& source, OutputChannel& channel,
                 ReportVariant variant);

}  // namespace musurvey

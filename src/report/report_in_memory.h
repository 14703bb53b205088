#pragma once

#include <string>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

// The disk report of an evaluated data set with the given date: the bytes writeReportFile puts
// in the report file, for a report made outside the interactive program (musurvey evaluate).
std::string diskReportBytes(const SessionSettings& settings, const TestDataSet& data,
                            const CalendarDate& date);

}  // namespace musurvey

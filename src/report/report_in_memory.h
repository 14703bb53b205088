#pragma once

#include <string>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

struct Session;

// The disk report of the session's data set with the given date, formed in memory: the bytes a
// save puts in its report file. Its steps run under the session's trap but cannot fail.
std::string formDiskReport(Session& session, const CalendarDate& date);

// The disk report of an evaluated data set with the given date: the bytes writeReportFile puts
// in the report file, for a report made outside the interactive program (musurvey evaluate).
std::string diskReportBytes(const SessionSettings& settings, const TestDataSet& data,
                            const CalendarDate& date);

}  // namespace musurvey

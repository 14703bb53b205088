#pragma once

#include <string>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

// The disk report of the data set with the given date, formed in memory: the bytes a save puts
// in its report file, and what `musurvey evaluate` writes. No step of it can fail; should one
// all the same, its error is raised.
std::string formDiskReport(const SessionSettings& settings, const TestDataSet& data,
                           const CalendarDate& date);

}  // namespace musurvey

#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

struct Session;

// The disk report of the session's data set with the given date, formed in memory: the bytes a
// save puts in its report file. Its steps run under the session's trap but cannot fail.
std::string formDiskReport(Session& session, const CalendarDate& date);

// Forms the disk reports of evaluated data sets outside the interactive program (musurvey
// evaluate). They are written by the interactive program's own writer, which works on a whole
// session: one session stands by for all the reports of a command, its screen and devices unused.
class DiskReportForms {
 public:
  DiskReportForms();
  ~DiskReportForms();
  DiskReportForms(const DiskReportForms&) = delete;
  DiskReportForms& operator=(const DiskReportForms&) = delete;

  // The disk report of the data set with the given date: the bytes writeReportFile puts in the
  // report file.
  std::string bytes(const SessionSettings& settings, const TestDataSet& data,
                    const CalendarDate& date);

 private:
  struct StandingBy;
  std::unique_ptr<StandingBy> session_;
};

}  // namespace musurvey

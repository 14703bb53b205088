#include "report/report_in_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/report_data.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::SessionFixture;

// Every report of a command is formed on its own: what one report had (another airport, more
// runs, wider rows, another date) must not reach the next.
TEST(FormDiskReport, EachReportIsTheGoldenOneWhateverWasFormedBefore) {
  SessionFixture single;
  testing::fillSingleRunSurvey(single.session);
  SessionFixture eleven;
  testing::fillElevenRunSurvey(eleven.session);
  const CalendarDate goldenDate{3, 7, 1996};
  const CalendarDate otherDate{12, 31, 2026};

  const std::string otherDay =
      formDiskReport(eleven.session.settings, eleven.session.data, otherDate);
  EXPECT_NE(otherDay.find("12-31-2026"), std::string::npos);
  EXPECT_TRUE(testing::matchesGolden(
      "report/golden/single_run_disk.golden",
      formDiskReport(single.session.settings, single.session.data, goldenDate)));
  EXPECT_TRUE(testing::matchesGolden(
      "report/golden/eleven_runs_disk.golden",
      formDiskReport(eleven.session.settings, eleven.session.data, goldenDate)));
  EXPECT_TRUE(testing::matchesGolden(
      "report/golden/single_run_disk.golden",
      formDiskReport(single.session.settings, single.session.data, goldenDate)));
}

}  // namespace
}  // namespace musurvey

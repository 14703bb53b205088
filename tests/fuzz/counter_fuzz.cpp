// The report counter on any counter file: the report is written under a name of the data path and
// the counter file holds the next number.
#include <cmath>

#include "errors/step_trap.h"
#include "fuzz/fuzz_check.h"
#include "report/disk_output.h"
#include "support/report_data.h"
#include "support/session_fixture.h"

using namespace musurvey;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string counterFile = "C:\\MUDATA\\03079600.";
  testing::SessionFixture f;
  testing::fillSingleRunSurvey(f.session);
  f.session.settings.dataPath = "C:\\MUDATA";
  f.devices.files[counterFile] = fuzz::bytesOf(data, size);
  // Whatever the counter holds (an empty file counts as a missing one), the save never restarts
  // the program: a RestartSignal escapes and ends the run as a finding.
  writeReportFile(f.session);
  int reports = 0;
  for (const auto& [name, bytes] : f.devices.files) reports += name.ends_with(".09L") ? 1 : 0;
  fuzz::check(reports == 1, "one report file beside the counter file");
  const std::string& next = f.devices.files[counterFile];
  fuzz::check(next.size() >= 4 && next.ends_with(" \r\n"),
              "the counter file holds one printed number");
  for (const auto& [name, bytes] : f.devices.files) {
    if (name == counterFile) continue;
    fuzz::check(
        name.starts_with("C:\\MUDATA\\030796") &&
            (name.ends_with(".09L") || name.ends_with(".09L.csv") || name.ends_with(".09L.pdf")),
        "the report and the files beside it land in the data path under the day's name");
  }
  return 0;
}

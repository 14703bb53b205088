// The "HEADER" reader on any file: it tells confirmed or not, or (for a file cut short) the trap
// deletes the file and restarts. Whole-line settings read from a confirmed file come back the same
// after a save and a second read.
#include "errors/step_trap.h"
#include "fuzz/fuzz_check.h"
#include "settings/configuration_file.h"
#include "support/session_fixture.h"

using namespace musurvey;

namespace {

// Reads the file; false when the trap restarted after a short file.
bool readOrRestart(testing::SessionFixture& f, bool& confirmed) {
  try {
    confirmed = readConfiguration(f.session);
    return true;
  } catch (const RestartSignal&) {
    fuzz::check(f.devices.files.count(configurationFileName) == 0, "a short file is deleted");
    fuzz::check(!f.trap.busy(), "the trap is free again after the restart");
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::SessionFixture f;
  f.devices.files[configurationFileName] = fuzz::bytesOf(data, size);
  bool confirmed = false;
  if (!readOrRestart(f, confirmed)) return 0;
  const SessionSettings& read = f.session.settings;
  fuzz::check(read.configured == confirmed, "the flag tells the answer");
  if (!confirmed) return 0;

  SessionSettings toSave = read;
  toSave.configured = false;
  f.session.settings = toSave;
  saveConfiguration(f.session);
  testing::SessionFixture again;
  again.devices.files[configurationFileName] = f.devices.files[configurationFileName];
  bool confirmedAgain = false;
  fuzz::check(readOrRestart(again, confirmedAgain) && confirmedAgain,
              "a saved file reads back confirmed");
  const SessionSettings& back = again.session.settings;
  fuzz::check(back.airportName == toSave.airportName, "the airport name survives");
  fuzz::check(back.deviceName == toSave.deviceName, "the device name survives");
  fuzz::check(back.dataPath == toSave.dataPath, "the data path survives");
  return 0;
}

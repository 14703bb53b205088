#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console_screen.h"
#include "errors/step_trap.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "records/document_setup.h"
#include "records/saved_output.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

// What every screen and operation works on: the seams to the host and the records of the run.
// Exactly one exists.
struct Session {
  Session(ConsoleScreen& console, Devices& devices, Clock& clock)
      : console(console), devices(devices), clock(clock) {}

  ConsoleScreen& console;
  Devices& devices;
  Clock& clock;
  StepTrap* trap = nullptr;  // armed at start-up, before any step runs

  SessionSettings settings;
  // The day the data path was prepared (at start-up): a save names the report counter of its
  // data path with it (one counter for the day of the start). None yet: the save's own date.
  std::optional<CalendarDate> counterDay;
  TestDataSet data;
  // What the survey documents are drawn with, found when the program starts; none yet: found at
  // the first save.
  std::optional<DocumentSetup> documents;
  // Whether this program holds the lock of the current directory now, where the data set journal
  // is kept: without it a second program could be keeping its own journal under the same name.
  // Asked before every data set and every line of the journal; none: always held.
  std::function<bool()> holdsDirectory;
  // Every file saved and every report printed so far, in order, for the lines the program ends
  // with.
  std::vector<SavedOutput> savedOutputs;
};

}  // namespace musurvey

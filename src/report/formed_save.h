#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"

namespace musurvey {

// One save of the disk report, formed whole before any of its files is committed: where it goes,
// its one date, and the bytes of every file. Only the report's name waits for the counter.
struct FormedSave {
  std::string dataPath;  // as typed; a path given anew during the save replaces it
  CalendarDate date;     // the one clock reading of the save: report, names, survey file, document
  std::string report;    // the disk report
  std::string surveyFile;
  std::string document;  // the survey document (PDF), drawn in memory
};

// What a save committed: the full names of the files it put in place, in the order it put them
// there (report, survey file, document). The counter file is not among them.
struct SavedFiles {
  std::vector<std::string> names;
};

}  // namespace musurvey

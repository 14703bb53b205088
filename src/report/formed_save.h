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

// The files of a save once it is done, all in place: the full names of the report, its survey
// file and its document, in that order (a resumed save that completed a report put in place
// before it was cut short names that report and what is beside it). The counter is not among
// them.
struct SavedFiles {
  std::vector<std::string> names;
};

}  // namespace musurvey

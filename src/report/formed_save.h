#pragma once

#include <string>

#include "platform/clock.h"

namespace musurvey {

// One save of the disk report, formed whole before any of its files is committed: its one date
// and the bytes of every file. Only the report's name waits for the counter, and the data path
// may be given anew while the files are committed.
struct FormedSave {
  CalendarDate date;   // the one date of the save: report, names, survey file, document
  std::string report;  // the disk report
  std::string surveyFile;
  std::string document;         // the survey document (PDF), drawn in memory
  bool documentDrawn = false;   // else it is not written: no document could be drawn
  std::string documentProblem;  // why it could not, for the notice after the save
};

// The files of a save once it is done, all in place, by their full names (a resumed save that
// completed a report put in place before it was cut short names that report and what is beside
// it); all empty when nothing was saved, the document's when none was drawn. The counter is not
// among them.
struct SavedFiles {
  std::string report;
  std::string surveyFile;
  std::string document;
};

}  // namespace musurvey

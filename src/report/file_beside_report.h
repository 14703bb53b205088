#pragma once

#include <string>

namespace musurvey {

struct Session;

// The statements of the steps that write one file beside the report file.
struct BesideReportSteps {
  int open = 0;
  int write = 0;
  int close = 0;
  int dataDirectory = 0;  // the data directory, made again after a path re-entry
};

// Writes the new file `fileName` beside the report file, in the save's data path `dataPath`:
// opened, written with `bytes` and closed, each a step under the trap. It never replaces a file
// (its name was found free with the report's); `refuseTakenAtOpen` also refuses a file there now
// at the open, as the fatal error 58, instead of only at the close. After a data path given anew
// at one of its steps it starts again in that path (`dataPath` from then on), whose directory is
// made first: a new path that does not exist yet would otherwise fail the open for ever. Returns
// the full name the file was put under.
std::string writeFileBesideReport(Session& session, std::string& dataPath,
                                  const std::string& fileName, const BesideReportSteps& steps,
                                  bool refuseTakenAtOpen, const std::string& bytes);

}  // namespace musurvey

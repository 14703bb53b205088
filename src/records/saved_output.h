#pragma once

#include <string>

namespace musurvey {

// One piece of the operator's work that reached a file or a printer, as the program tells it
// when it ends: a file put in place by a save, or a report handed to a printer port.
struct SavedOutput {
  enum class Kind { report, surveyFile, surveyDocument, printedReport };
  Kind kind = Kind::report;
  std::string where;        // a file's host path; for a printed report, the port ("LPT1:")
  std::string destination;  // a printed report: what the port reached (a queue, a file, ...)
  bool operator==(const SavedOutput&) const = default;
};

}  // namespace musurvey

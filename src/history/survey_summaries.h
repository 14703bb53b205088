#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/survey_summary.h"

// The history's first step: survey files read and summarized, several at once.
namespace musurvey {

// Which surveys a runway's history is of.
struct SurveyChoice {
  std::vector<std::string> runways;  // as a command line names them; none: every runway
  std::optional<CalendarDate> since;
  bool wants(const SurveyIdentity& survey) const;
};

// Where the survey files come from.
struct SurveySource {
  // A file's bytes, or nothing with the problem in `problem` (one line naming the file). Called
  // from several threads at once, each time for another file.
  std::function<std::optional<std::string>(const std::string& name, std::string& problem)> read;
  // How a problem names a file.
  std::function<std::string(const std::string& name)> shownName;
};

// What one survey file gave.
struct SummarizedFile {
  bool survey = false;                   // it is an evaluated survey file, wanted or not
  std::optional<SurveySummary> summary;  // of a survey the choice wants; `path` the file's name
  std::string problem;                   // otherwise why it is skipped, one line naming the file
};

// Each file read, read as an evaluated survey file and summarized with its digest, on `threads`
// threads (1: on this one) that each take the next file not yet taken; the results in the order
// of `files`, whatever the order in which the threads finish them.
std::vector<SummarizedFile> summarizeSurveyFiles(std::span<const std::string> files,
                                                 const SurveySource& source,
                                                 const SurveyChoice& choice, unsigned threads);

}  // namespace musurvey

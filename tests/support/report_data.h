#pragma once

#include <string>
#include <vector>

#include "report/formed_save.h"
#include "session/session.h"

namespace musurvey::testing {

// A single-run survey of runway 09L at MIDWAY INTL: four 500-foot intervals from 500 feet, with
// readings 45, 38, 0 and 44.5.
void fillSingleRunSurvey(Session& session);

// An 11-run survey of runway 28 at GREATER ROCHESTER INTERNATIONAL: three 250-foot intervals from
// 9500 feet, with readings of 100 and more and negative ones that widen their rows.
void fillElevenRunSurvey(Session& session);

// The names of a save's files, report first, for comparing them all at once.
inline std::vector<std::string> savedNames(const SavedFiles& saved) {
  return {saved.report, saved.surveyFile, saved.document};
}

}  // namespace musurvey::testing

#pragma once

#include <string>
#include <vector>

#include "charts/evaluated_survey.h"
#include "evaluation/evaluation_summary.h"
#include "history/survey_summary.h"

// The words of the survey document's first page, the page a manager files: who surveyed what,
// the levels and what each flag means, what the evaluation found, and the summary per third.
// Nothing here is drawn; the page's drawing sets these words and adds the sign-off block.
namespace musurvey {

// One line of a section: what it names (left column) and what it says of it (right column,
// wrapped). A text of several phrases is written with "; " between them; a page too short for
// every phrase of a section that may be cut ends it with the number of phrases not shown.
struct CoverItem {
  std::string label;
  std::vector<std::string> phrases;
  Flag flag = Flag::none;  // a flag's item shows its label in the flag's tint
};

struct CoverSection {
  std::string heading;
  std::vector<CoverItem> items;
  // The lists of what the evaluation found may be long (11 runs of 48 intervals) and are cut on
  // a page too short for them, those of the higher rank first; 0 for the sections that always
  // stand whole.
  int cutRank = 0;
};

struct CoverText {
  std::string title;
  std::string subtitle;  // airport, runway and the report's date
  std::vector<CoverSection> sections;
};

// `thirds` is the summary of the data set as the history keeps it (its thirds' averages);
// `findings` what the evaluation found, from the same evaluated data set.
CoverText coverText(const EvaluatedSurvey& survey, const SurveySummary& thirds,
                    const EvaluationSummary& findings);

// The distance from the centerline that a run's label gives, in words: "10 ft left of the
// centerline", "on the centerline"; "single test run" for a single run.
std::string runPlaceWords(const TestDataSet& data, int run);

// A length in feet with its thousands set apart: "1,500 ft".
std::string lengthText(double feet);

}  // namespace musurvey

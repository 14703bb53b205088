// The survey file reader as `evaluate` reads it, on any bytes: it gives a survey or a
// SurveyFileError, nothing else. A survey it gives, evaluated and written as a survey file, reads
// back to the same file, to be evaluated again and as an evaluated file.
#include "evaluation/evaluate_run.h"
#include "fuzz/fuzz_check.h"
#include "survey/survey_data_set.h"
#include "survey/survey_file.h"

using namespace musurvey;

namespace {

Survey toEvaluate(const std::string& bytes) {
  return surveyToEvaluate(readSurveyFile(bytes, SurveyUse::toEvaluate));
}

std::string evaluatedText(Survey& survey) {
  for (int r = 1; r <= survey.data.runCount; ++r) {
    evaluateRun(survey.data, survey.settings.averagingInterval, r);
  }
  return surveyFileText(survey.settings, survey.data, survey.date.value_or(CalendarDate{}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Survey survey;
  try {
    survey = toEvaluate(fuzz::bytesOf(data, size));
  } catch (const SurveyFileError& error) {
    fuzz::check(error.line() >= 0, "a problem's line is 0 or a line of the file");
    return 0;
  }
  fuzz::check(survey.data.runCount >= 1 && survey.data.runCount <= maxRuns, "1 to 11 runs");
  fuzz::check(survey.data.maxPointCount >= 1 && survey.data.maxPointCount <= maxPoints,
              "1 to 48 points");
  const TestDataSet read = survey.data;
  const std::string written = evaluatedText(survey);
  Survey again;
  try {
    again = toEvaluate(written);
    readSurveyFile(written, SurveyUse::evaluated);
  } catch (const SurveyFileError&) {
    fuzz::check(false, "a written survey file reads back for every use");
  }
  fuzz::check(again.data.runway == read.runway, "the runway survives");
  fuzz::check(again.data.operatorNote == read.operatorNote, "the note survives");
  fuzz::check(again.data.runLabel == read.runLabel, "the run labels survive");
  fuzz::check(again.data.reading == read.reading, "the readings survive");
  fuzz::check(again.data.intervalStart == read.intervalStart, "the distances survive");
  fuzz::check(evaluatedText(again) == written, "the file written again is the same");
  return 0;
}

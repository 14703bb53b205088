/*
 * Turns a list of file names into summaries, several files at a time, with one result per name.
 * Each call of summarizeFile fills a result of its own and only reads the shared source and
 * choice. A file that fails carries its problem in its result, so the others still go through.
 */
#include "history/survey_summaries.h"

#include <algorithm>

#include "history/calendar_days.h"
#include "history/runway_log.h"
#include "history/survey_digest.h"
#include "platform/in_order_on_threads.h"

namespace musurvey {
namespace {

SummarizedFile summarizeFile(const std::string& name, const SurveySource& source,
                             const SurveyChoice& choice) {
  SummarizedFile result;
  const std::optional<std::string> bytes = source.read(name, result.problem);
  if (!bytes) return result;
  SurveyFile survey;
  try {
    survey = readSurveyFile(*bytes, SurveyUse::evaluated);
  } catch (const SurveyFileError& error) {
    result.problem = describeProblem(source.shownName(name), error);
    return result;
  }
  // Set before the choice is asked: an unwanted survey ends with this true and both summary and
  // problem empty, which tells it from a skipped file.
  result.survey = true;
  if (!choice.wants(survey.identity)) return result;
  SurveySummary& summary = result.summary.emplace(summarize(survey.identity, survey.rows));
  summary.path = name;
  const SurveyDigest digest = surveyDigest(survey);
  summary.fingerprint = digest.fingerprint;
  summary.fingerprintCheck = digest.check;
  return result;
}

}  // namespace

bool SurveyChoice::wants(const SurveyIdentity& survey) const {
  const std::string key = runwayKeyText(survey.runway);
  // Both sides go through runwayKeyText, so spellings with the same key match.
  if (!runways.empty() && std::none_of(runways.begin(), runways.end(), [&](const std::string& r) {
        return runwayKeyText(r) == key;
      })) {
    return false;
  }
  // The since date itself is included.
  return !since || daysOf(survey.date) >= daysOf(*since);
}

std::vector<SummarizedFile> summarizeSurveyFiles(std::span<const std::string> files,
                                                 const SurveySource& source,
                                                 const SurveyChoice& choice, unsigned threads) {
  return inOrderOnThreads(files.size(), threads,
                          [&](std::size_t i) { return summarizeFile(files[i], source, choice); });
}

}  // namespace musurvey

#include "history/survey_summaries.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "history/calendar_days.h"
#include "history/runway_log.h"
#include "history/survey_digest.h"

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
  if (!runways.empty() && std::none_of(runways.begin(), runways.end(), [&](const std::string& r) {
        return runwayKeyText(r) == key;
      })) {
    return false;
  }
  return !since || daysOf(survey.date) >= daysOf(*since);
}

std::vector<SummarizedFile> summarizeSurveyFiles(std::span<const std::string> files,
                                                 const SurveySource& source,
                                                 const SurveyChoice& choice, unsigned threads) {
  std::vector<SummarizedFile> results(files.size());
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;  // the first that is not a survey file's problem (no memory)
  std::mutex failureMutex;
  const auto work = [&] {
    try {
      for (std::size_t i; (i = next++) < files.size();) {
        results[i] = summarizeFile(files[i], source, choice);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureMutex);
      if (!failure) failure = std::current_exception();
      next = files.size();  // the others stop at their next file
    }
  };
  const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), files.size());
  {
    std::vector<std::jthread> others;
    for (std::size_t t = 1; t < helpers; ++t) others.emplace_back(work);
    work();
  }  // joined here
  if (failure) std::rethrow_exception(failure);
  return results;
}

}  // namespace musurvey

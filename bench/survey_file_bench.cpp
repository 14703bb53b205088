/*
 * Times the survey file of the largest data set in three ways: written to text, read back into a
 * survey, and read, evaluated and formed into the disk report. All of it happens in memory, with
 * the same settings and date. The two that read get their text from fullSurveyFile before timing
 * starts, so a change to the written format changes their input too.
 */
#include <benchmark/benchmark.h>

#include "evaluation/evaluate_run.h"
#include "full_data_set.h"
#include "report/report_in_memory.h"
#include "survey/survey_data_set.h"
#include "survey/survey_file.h"

namespace musurvey {
namespace {

constexpr CalendarDate benchDate{3, 7, 1996};

SessionSettings benchSettings() {
  SessionSettings settings;
  settings.airportName = "GREATER ROCHESTER INTERNATIONAL";
  settings.deviceName = "ML AVIATION MU-METER";
  settings.deviceNumber = 2;
  settings.averagingInterval = 500;
  return settings;
}

// The survey file of the largest data set, evaluated.
std::string fullSurveyFile() {
  TestDataSet data = bench::fullDataSet();
  const SessionSettings settings = benchSettings();
  // The runs are evaluated before the text is made, so that it is written from evaluated data.
  for (int r = 1; r <= data.runCount; ++r) evaluateRun(data, settings.averagingInterval, r);
  return surveyFileText(settings, data, benchDate);
}

void writeFullSurveyFile(benchmark::State& state) {
  TestDataSet data = bench::fullDataSet();
  const SessionSettings settings = benchSettings();
  for (int r = 1; r <= data.runCount; ++r) evaluateRun(data, settings.averagingInterval, r);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = surveyFileText(settings, data, benchDate);
    // The input never changes, so the size of the last text stands for every iteration in the
    // throughput below.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(writeFullSurveyFile)->Unit(benchmark::kMicrosecond);

void readFullSurveyFile(benchmark::State& state) {
  const std::string text = fullSurveyFile();
  for (auto _ : state) {
    const Survey survey = surveyToEvaluate(readSurveyFile(text, SurveyUse::toEvaluate));
    // Indexes start at 1, so this is the last reading of the 11 runs of 48.
    benchmark::DoNotOptimize(survey.data.reading[11][48]);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(readFullSurveyFile)->Unit(benchmark::kMicrosecond);

// What `musurvey evaluate` does for one file once it has its bytes.
void evaluateFullSurveyFile(benchmark::State& state) {
  const std::string text = fullSurveyFile();
  for (auto _ : state) {
    // Read anew in each iteration because evaluateRun changes the survey; the next evaluation
    // starts from the file's own data again.
    Survey survey = surveyToEvaluate(readSurveyFile(text, SurveyUse::toEvaluate));
    for (int r = 1; r <= survey.data.runCount; ++r) {
      evaluateRun(survey.data, survey.settings.averagingInterval, r);
    }
    // The date of a Survey is optional; dereferencing it relies on the text having been written
    // with benchDate.
    const std::string report = formDiskReport(survey.settings, survey.data, *survey.date);
    benchmark::DoNotOptimize(report.data());
  }
}
BENCHMARK(evaluateFullSurveyFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace musurvey

// The survey document and the profile of the largest data set, drawn in memory: what the save
// spends on them beside the report file's own writes.
#include <benchmark/benchmark.h>

#include "drawing/document_fonts.h"
#include "drawing/profile_files.h"
#include "evaluation/evaluate_run.h"
#include "full_data_set.h"
#include "platform/font_files.h"
#include "report/report_in_memory.h"

namespace musurvey {
namespace {

// Everything here is prepared once, outside the timed loops. The constructor keeps an order: the
// data set is filled, each run is evaluated, and only then is the report formed, so that it is
// made from evaluated data.
struct LargestSurvey {
  LargestSurvey() : data(bench::fullDataSet()) {
    settings.airportName = "KENNEDY INTERNATIONAL";
    settings.deviceName = "ML AVIATION MU-METER";
    settings.deviceNumber = 2;
    settings.averagingInterval = 500;
    // Runs count from 1. The 500 repeats settings.averagingInterval, so the two must change
    // together.
    for (int r = 1; r <= data.runCount; ++r) evaluateRun(data, 500, r);
    report = formDiskReport(settings, data, CalendarDate{12, 24, 2026});
  }
  SessionSettings settings;
  TestDataSet data;
  std::string report;
};

// Lookup and loading both sit inside the loop, so each iteration pays for them again. The other
// two benchmarks load their fonts before the loop, which keeps this cost out of their times.
void fontsLocatedAndLoaded(benchmark::State& state) {
  for (auto _ : state) {
    DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
    benchmark::DoNotOptimize(fonts.mono.get());
  }
}
BENCHMARK(fontsLocatedAndLoaded)->Unit(benchmark::kMillisecond);

void surveyDocumentOfTheLargestDataSet(benchmark::State& state) {
  const LargestSurvey survey;
  const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        surveyDocumentOfReport(survey.report, survey.settings, survey.data, letterPaper, fonts));
  }
}
BENCHMARK(surveyDocumentOfTheLargestDataSet)->Unit(benchmark::kMillisecond);

void profileOfTheLargestDataSet(benchmark::State& state) {
  const LargestSurvey survey;
  const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
  // The same day as the CalendarDate the report is formed with, here as text.
  const EvaluatedSurvey evaluated{survey.settings, survey.data, "12-24-2026"};
  // The cast ties the Arg values to the order of ChartFormat: 0, 1 and 2 must stay the formats
  // that ArgName lists.
  const auto format = static_cast<ChartFormat>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(profileChartFile(format, evaluated, letterPaper, fonts));
  }
}
BENCHMARK(profileOfTheLargestDataSet)
    ->ArgName("format: 0 pdf, 1 svg, 2 png")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace musurvey

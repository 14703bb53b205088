#include <benchmark/benchmark.h>

#include <random>

#include "entry/test_data_set.h"
#include "evaluation/evaluate_run.h"

namespace musurvey {
namespace {

// A full data set: 11 runs of 48 readings around the levels of device 2 at FORTY, with an
// occasional reading not obtained.
TestDataSet fullDataSet() {
  TestDataSet data;
  data.maintenancePlanningLevel = 52;
  data.minimumLevel = 42;
  data.runCount = maxRuns;
  data.maxPointCount = maxPoints;
  std::mt19937 engine(1);
  for (int r = 1; r <= maxRuns; ++r) {
    for (int p = 1; p <= maxPoints; ++p) {
      data.reading[r][p] = engine() % 20 == 0 ? 0 : static_cast<float>(25 + engine() % 41);
    }
  }
  return data;
}

void evaluateFullDataSet(benchmark::State& state) {
  const float interval = static_cast<float>(state.range(0));
  TestDataSet data = fullDataSet();
  for (auto _ : state) {
    for (int r = 1; r <= data.runCount; ++r) evaluateRun(data, interval, r);
    benchmark::DoNotOptimize(data.flag);
  }
  state.SetItemsProcessed(state.iterations() * maxRuns * maxPoints);
}
BENCHMARK(evaluateFullDataSet)->ArgName("interval")->Arg(250)->Arg(500);

}  // namespace
}  // namespace musurvey

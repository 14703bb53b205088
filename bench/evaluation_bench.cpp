/*
 * Times evaluateRun over all runs of the full data set, at intervals of 250 and 500, reusing one
 * data set.
 */
#include <benchmark/benchmark.h>

#include "evaluation/evaluate_run.h"
#include "full_data_set.h"

namespace musurvey {
namespace {

void evaluateFullDataSet(benchmark::State& state) {
  const float interval = static_cast<float>(state.range(0));
  TestDataSet data = bench::fullDataSet();
  for (auto _ : state) {
    for (int r = 1; r <= data.runCount; ++r) evaluateRun(data, interval, r);
    benchmark::DoNotOptimize(data.flag);
  }
  // An item is one reading: 11 runs of 48 make 528 an iteration.
  state.SetItemsProcessed(state.iterations() * maxRuns * maxPoints);
}
BENCHMARK(evaluateFullDataSet)->ArgName("interval")->Arg(250)->Arg(500);

}  // namespace
}  // namespace musurvey

/*
 * Condenses the flags, averages and readings of an evaluated data set into one summary.
 * summarizeEvaluation first sets the clamped run and interval counts and the flag of each class,
 * since the helpers take their loop limits from the summary they fill. The helpers called for each
 * run append their findings in run order; the flagged lengths need a separate pass that compares
 * the runs interval by interval.
 */
#include "evaluation/evaluation_summary.h"

#include <algorithm>

#include "evaluation/evaluate_run.h"

namespace musurvey {
namespace {

constexpr std::array<Flag, 3> classOrder = {Flag::immediate, Flag::corrective, Flag::marginal};

// The flag must be one of classOrder. For Flag::none the search ends at index 3, one past the last
// class, so callers test for none first.
FlagFindings& findingsOf(EvaluationSummary& summary, Flag flag) {
  const auto at = std::find(classOrder.begin(), classOrder.end(), flag) - classOrder.begin();
  return summary.classes[static_cast<std::size_t>(at)];
}

// Flags "*", "*", none, "**" on intervals 1 to 4 give two stretches, 1 to 2 and 4 to 4.
void addStretches(EvaluationSummary& summary, const TestDataSet& data, int run) {
  const PointRow<Flag>& flags = data.flag[run];
  int p = 1;
  while (p <= summary.points) {
    const Flag flag = flags[p];
    int last = p;
    while (last + 1 <= summary.points && flags[last + 1] == flag) ++last;
    if (flag != Flag::none) {
      findingsOf(summary, flag)
          .stretches.push_back(
              FlaggedStretch{run, p, last, data.intervalStart[p], data.intervalEnd[last]});
    }
    p = last + 1;
  }
}

void addLengths(EvaluationSummary& summary, const TestDataSet& data) {
  for (int p = 1; p <= summary.points; ++p) {
    Flag worst = Flag::none;
    // Relies on Flag values rising with urgency from none: "*" in run 1 and "**" in run 2 count
    // the interval as corrective only.
    for (int r = 1; r <= summary.runs; ++r) worst = std::max(worst, data.flag[r][p]);
    if (worst != Flag::none) {
      findingsOf(summary, worst).lengthFt += data.intervalEnd[p] - data.intervalStart[p];
    }
  }
}

void findLowestAverage(EvaluationSummary& summary, const TestDataSet& data, int run, int s) {
  const PointRow<float>& reading = data.reading[run];
  // Starting at s keeps the lead-in reading out: with s = 2 the first segment is intervals 1 and
  // 2.
  for (int p = s; p <= summary.points; ++p) {
    const int first = p - s + 1;
    bool complete = true;
    for (int i = first; i <= p; ++i) complete = complete && reading[i] != 0;
    if (!complete) continue;
    const float average = data.average[run][p];
    // The strict comparison keeps the earlier segment when two averages are equal.
    if (!summary.lowestAverage || average < summary.lowestAverage->average) {
      summary.lowestAverage =
          SegmentAverage{run, first, p, data.intervalStart[first], data.intervalEnd[p], average};
    }
  }
}

void findOutsideReadings(EvaluationSummary& summary, const TestDataSet& data, int run) {
  for (int p = 1; p <= summary.points; ++p) {
    const float reading = data.reading[run][p];
    // A reading of 0, which means not obtained, passes neither test; 99 is still inside, 99.5 is
    // reported.
    if (reading < 0 || reading > 99) {
      summary.outsideReadings.push_back(
          OutsideReading{run, p, data.intervalStart[p], data.intervalEnd[p], reading});
    }
  }
}

}  // namespace

bool EvaluationSummary::anyFlagged() const {
  return std::any_of(classes.begin(), classes.end(),
                     [](const FlagFindings& found) { return !found.stretches.empty(); });
}

EvaluationSummary summarizeEvaluation(const TestDataSet& data, float averagingInterval) {
  EvaluationSummary summary;
  summary.runs = std::clamp(data.runCount, 0, maxRuns);
  summary.points = std::clamp(data.maxPointCount, 0, maxPoints);
  summary.maintenancePlanningLevel = data.maintenancePlanningLevel;
  summary.minimumLevel = data.minimumLevel;
  for (std::size_t c = 0; c < classOrder.size(); ++c) summary.classes[c].flag = classOrder[c];
  if (summary.points > 0) {
    summary.fromFt = data.intervalStart[1];
    summary.toFt = data.intervalEnd[summary.points];
  }
  const int s = intervalsPerSegment(averagingInterval);
  for (int r = 1; r <= summary.runs; ++r) {
    addStretches(summary, data, r);
    findLowestAverage(summary, data, r, s);
    findOutsideReadings(summary, data, r);
  }
  addLengths(summary, data);
  return summary;
}

}  // namespace musurvey

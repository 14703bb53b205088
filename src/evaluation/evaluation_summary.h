#pragma once

#include <array>
#include <optional>
#include <vector>

#include "records/test_data_set.h"

// What the evaluation of a data set found, worked out from the evaluated data set alone: the
// figures the destination screen shows before the report goes out, and that the survey document
// states in words. Nothing here is shown or formatted.
namespace musurvey {

// Consecutive intervals of one run that carry the same flag.
struct FlaggedStretch {
  int run = 0;  // 1 to runCount
  int firstPoint = 0, lastPoint = 0;
  float fromFt = 0, toFt = 0;  // intervalStart[firstPoint], intervalEnd[lastPoint]

  bool operator==(const FlaggedStretch&) const = default;
};

// One flag class across all runs.
struct FlagFindings {
  Flag flag = Flag::none;
  // The length of the intervals whose most urgent flag over all runs is this one: an interval
  // flagged in several runs counts once, under the most urgent of its flags.
  float lengthFt = 0;
  // Every stretch of this flag, run by run, each run from its first interval on.
  std::vector<FlaggedStretch> stretches;
};

// A 500-foot segment of one run with its average (one interval of 500 feet, or two of 250).
struct SegmentAverage {
  int run = 0;
  int firstPoint = 0, lastPoint = 0;
  float fromFt = 0, toFt = 0;
  float average = 0;

  bool operator==(const SegmentAverage&) const = default;
};

// A reading obtained that lies below 0 or above 99, outside what a friction tester gives and
// outside the report's two-digit field.
struct OutsideReading {
  int run = 0;
  int point = 0;
  float fromFt = 0, toFt = 0;
  float reading = 0;

  bool operator==(const OutsideReading&) const = default;
};

struct EvaluationSummary {
  int runs = 0;                // the runs reported, 1 to runCount
  int points = 0;              // the intervals reported, 1 to maxPointCount
  float fromFt = 0, toFt = 0;  // the surveyed distance: the start of interval 1 to the last end
  float maintenancePlanningLevel = 0, minimumLevel = 0;
  // The classes in order of urgency: immediate ("!!"), corrective ("**"), marginal ("*").
  std::array<FlagFindings, 3> classes;
  // The lowest average of a segment whose every interval has a reading of the run itself (the
  // segment that averages the lead-in reading in, and one with a reading not obtained, have no
  // average of their own); the first such segment, run by run, where two are equally low.
  std::optional<SegmentAverage> lowestAverage;
  // Run by run, each in interval order.
  std::vector<OutsideReading> outsideReadings;

  bool anyFlagged() const;
};

// The summary of a data set after evaluateRun has evaluated each of its runs with the same
// averaging interval.
EvaluationSummary summarizeEvaluation(const TestDataSet& data, float averagingInterval);

}  // namespace musurvey

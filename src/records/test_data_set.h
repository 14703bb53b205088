#pragma once

#include <array>
#include <string>
#include <string_view>

#include "records/survey_words.h"

namespace musurvey {

inline constexpr int maxRuns = 11;
inline constexpr int maxPoints = 48;
inline constexpr int runSlots = 12;    // runs 0 to 11; run 0 is never used
inline constexpr int pointSlots = 51;  // points 0 to 50; the evaluation reads up to two past 48
inline constexpr int offsetSlots = 12;

template <class T>
using PointRow = std::array<T, pointSlots>;
template <class T>
using RunTable = std::array<PointRow<T>, runSlots>;

// Everything of one friction test of one runway. One exists for the whole run; it starts zeroed
// and resetForNextDataSet clears it for the next test.
struct TestDataSet {
  std::string runway;
  std::string operatorNote;
  TestSpeed speed = TestSpeed::unset;
  float maintenancePlanningLevel = 0;
  float minimumLevel = 0;
  TestType testType = TestType::unset;
  int runCount = 0;
  int firstRun = 0;
  int lastRun = 0;
  int currentRun = 0;
  int currentPoint = 0;
  int pointCount = 0;
  int maxPointCount = 0;

  RunTable<float> reading{};
  RunTable<float> average{};
  RunTable<Flag> flag{};
  PointRow<float> intervalStart{};  // intervalStart[1] is the start distance
  PointRow<float> intervalEnd{};
  std::array<float, offsetSlots> runOffset{};
  std::array<std::string, runSlots> runLabel{};
};

// The label of the one run of a single-pass test.
inline constexpr std::string_view singleRunLabel = "       ";

// Clears exactly what the next test must not inherit: distances, readings, averages and flags up
// to maxPointCount, the layout of the runs, the speed; the runway stays as the next runway
// screen's reminder.
void resetForNextDataSet(TestDataSet& data);

}  // namespace musurvey

#pragma once

#include <string>
#include <vector>

#include "records/test_data_set.h"

namespace musurvey::testing {

// One run of a survey as typed: its label and its readings from interval 1 on.
struct TypedRun {
  std::string label;
  std::vector<float> readings;
};

// A survey at the levels 52 / 42 (device 2 at FORTY) with intervals of `interval` feet from
// `startFt`, evaluated run by run as the program evaluates it.
TestDataSet evaluatedSurvey(const std::string& runway, float interval, float startFt,
                            const std::vector<TypedRun>& runs);

}  // namespace musurvey::testing

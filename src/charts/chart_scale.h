#pragma once

#include <string>
#include <vector>

#include "records/test_data_set.h"

namespace musurvey {

// One axis: from low to high, with a tick every step from the first multiple of step on.
struct AxisRange {
  double low = 0;
  double high = 0;
  double step = 0;

  std::vector<double> ticks() const;
};

// The axes of the friction profile. Feet: from the start of the first interval to the end of the
// last one shown. Mu: from 0 (or below it, to the lowest reading when one is negative) to 100 or
// the highest reading, whichever is more, at whole steps of a tick. Readings of 0 (not obtained)
// and values that are not finite take no part.
struct ChartScale {
  AxisRange feet;
  AxisRange mu;
};

ChartScale chartScale(const TestDataSet& data);

// The smallest of 1, 2, 2.5 and 5 times a power of ten (from `smallest` up) that divides the
// span into at most `most` steps.
double niceStep(double span, int most, double smallest);

// A tick's value as its label: the shortest decimal form (1500, 2.5, -10).
std::string tickText(double value);

// Where interval p's reading stands along the runway: the middle of its interval.
double readingFeet(const TestDataSet& data, int point);

// Whether a reading is drawn: not 0 and finite.
bool isDrawnReading(float reading);

}  // namespace musurvey

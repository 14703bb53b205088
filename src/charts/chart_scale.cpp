/*
 * Works out the axes of the friction profile from the drawn readings and the interval ends of a
 * data set. chartScale joins the feet and Mu ranges, each with its step from niceStep, and ticks
 * and tickText turn a range into values and labels. The comparison chart and the friction map use
 * these helpers for axes of their own.
 */
#include "charts/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/evaluated_survey.h"

namespace musurvey {
namespace {

AxisRange muRange(const TestDataSet& data) {
  double lowest = 0;
  double highest = 100;
  for (int r = 1; r <= reportedRuns(data); ++r) {
    for (int p = 1; p <= reportedIntervals(data); ++p) {
      const float reading = data.reading[r][p];
      if (!isDrawnReading(reading)) continue;
      lowest = std::min(lowest, static_cast<double>(reading));
      highest = std::max(highest, static_cast<double>(reading));
    }
  }
  AxisRange range;
  // With readings from 0 to 123, steps of 10 would be more than 12, so the step is 20 and the axis
  // ends at 140.
  range.step = niceStep(highest - lowest, 12, 10);
  range.low = std::floor(lowest / range.step) * range.step;
  range.high = std::ceil(highest / range.step) * range.step;
  return range;
}

AxisRange feetRange(const TestDataSet& data) {
  const int last = reportedIntervals(data);
  AxisRange range;
  if (last > 0) {
    range.low = data.intervalStart[1];
    range.high = data.intervalEnd[last];
  }
  if (!std::isfinite(range.low) || !std::isfinite(range.high) || range.high <= range.low) {
    range.low = std::isfinite(range.low) ? range.low : 0;
    // Without an interval to show this gives 0 to 500, so that the axis has a width to divide by.
    range.high = range.low + 500;
  }
  range.step = niceStep(range.high - range.low, 12, 100);
  return range;
}

}  // namespace

double niceStep(double span, int most, double smallest) {
  const double multiples[] = {1, 2, 2.5, 5};
  // Candidates rise, so the first that fits is the smallest: a span of 8000 in at most 12 steps
  // from 100 up passes 500 (16 steps) and takes 1000 (8).
  for (double decade = smallest; decade < 1e300; decade *= 10) {
    for (double multiple : multiples) {
      if (span / (decade * multiple) <= most) return decade * multiple;
    }
  }
  return span;
}

std::vector<double> AxisRange::ticks() const {
  std::vector<double> values;
  if (!(step > 0)) return values;
  // The small allowance keeps the tick at high when the repeated additions round a little past it.
  for (double tick = std::ceil(low / step) * step; tick <= high + step * 1e-9; tick += step) {
    values.push_back(tick);
    if (values.size() > 100) break;
  }
  return values;
}

std::string tickText(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

ChartScale chartScale(const TestDataSet& data) {
  return {feetRange(data), muRange(data)};
}

double readingFeet(const TestDataSet& data, int point) {
  return (static_cast<double>(data.intervalStart[point]) + data.intervalEnd[point]) / 2;
}

bool isDrawnReading(float reading) {
  // NaN is unequal to 0, so it takes the second test to keep it out.
  return reading != 0 && std::isfinite(reading);
}

}  // namespace musurvey

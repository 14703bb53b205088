#pragma once

#include "records/test_data_set.h"

namespace musurvey {

// Averages the readings of one run over 500-foot segments, compares them with the data set's
// minimum and maintenance-planning levels and writes the flag of every interval 1 to
// maxPointCount. Reads and writes row `run` only; a run number outside 1 to 11 changes nothing.
//
// An averaging interval of 250 judges two consecutive intervals as one segment; every other value
// (500, or whatever a hand-edited configuration holds) judges each interval on its own, the
// stricter judgement, in which no low reading is smoothed by its neighbour.
void evaluateRun(TestDataSet& data, float averagingInterval, int run);

}  // namespace musurvey

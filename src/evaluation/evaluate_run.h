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

// The intervals of one 500-foot segment: 2 for an averaging interval of 250, else 1.
int intervalsPerSegment(float averagingInterval);

// Whether the average the evaluation keeps for interval `point` is one of the run's own readings
// alone. With 250-foot intervals the segment ending at interval 1 pairs its reading with the
// lead-in reading of 1000, which is no reading of the run: that average is the evaluation's
// working value only.
bool hasOwnAverage(float averagingInterval, int point);

}  // namespace musurvey

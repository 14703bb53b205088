#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/test_data_set.h"

namespace musurvey {

struct Session;

// The label of the run along the centerline (that of a single-pass test's run is singleRunLabel).
inline constexpr std::string_view centerlineLabel = " C/L";

// The distance part of a run label: the last two characters of the distance's string form, so
// 15 gives "15", 5 gives " 5", 100 gives "00" and 7.5 gives ".5".
std::string runLabelPart(float distance);

// The labels of the runs for distances from the centerline sorted in ascending order, numbered
// across the runway from the far left to the far right. When any distance is 0 the smallest one
// is the centerline run " C/L" and the others lie on both sides of it; otherwise every distance
// gives one run on each side.
std::vector<std::string> runLabelsFor(std::span<const float> sortedDistances);

// "LEFT OF CENTERLINE" or "RIGHT OF CENTERLINE" for a label ending in L or R, otherwise empty.
std::string_view centerlineSide(std::string_view label);

// The run layout screen of a multiple-pass test: reads up to six distances of one side, sorts
// them and sets the runs; a layout of more than 11 runs shows the limit message and starts over.
void enterRunLayout(Session& session);

}  // namespace musurvey

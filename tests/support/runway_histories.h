#pragma once

#include <array>
#include <vector>

#include "history/runway_trend.h"

namespace musurvey::testing {

// The points of every survey of runway 09L and what the friction map shows of each: 500-foot
// intervals from 500 feet, one run.
inline constexpr int examplePoints = 6;

// What the map shows of point p (1 to 6) of survey i of 09L (0 the oldest of eight): between the
// levels, not obtained, "!!", above the planning level, "*", "**"; the newest survey has no
// reading at point 1 either.
MapCell exampleCell(std::size_t survey, int point);

// A survey of runway 09 of TEST FIELD, 0 to 9000 ft (thirds of 3000 ft), on the day `day` days
// after 1970-01-01, with the same margin in every third above the planning level 52 (the
// minimum level 42).
SurveySummary surveyWithMargin(long day, double margin, TestSpeed speed = TestSpeed::forty,
                               int device = 2);

// Two runways of KENNEDY INTERNATIONAL: 09L surveyed eight times from 2025-01-15, every 90 days,
// its middle third falling 1 Mu at each survey from 8.5 above the maintenance-planning level, its
// first third rising and its last level; 27R surveyed twice
// (too few for a trend). Built by the history's own summary and trend.
std::vector<RunwayHistory> exampleHistories();

}  // namespace musurvey::testing

#pragma once

#include "session/session.h"

namespace musurvey::testing {

// A single-run survey of runway 09L at MIDWAY INTL: four 500-foot intervals from 500 feet, with
// readings 45, 38, 0 and 44.5.
void fillSingleRunSurvey(Session& session);

// An 11-run survey of runway 28 at GREATER ROCHESTER INTERNATIONAL: three 250-foot intervals from
// 9500 feet, with readings of 100 and more and negative ones that widen their rows.
void fillElevenRunSurvey(Session& session);

}  // namespace musurvey::testing

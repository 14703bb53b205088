#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace musurvey {

struct Session;

// "DO YOU NEED TO REENTER ANY DATA?": "Y" enters the single run again, or the run of a multiple-
// pass test named by its location, and asks again; returns on "N".
void askReentry(Session& session);

// The run label that a typed location names: "C/L" gives " C/L", 15L gives "15'L", 5R gives
// " 5'R"; nothing for an empty location.
std::optional<std::string> locationLabel(std::string_view location);

// Evaluates every run in turn, each behind its heading screen.
void evaluateDataSet(Session& session);

// The heading screen that names the run being evaluated.
void showEvaluationHeading(Session& session, const std::string& label);

}  // namespace musurvey

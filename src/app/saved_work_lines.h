#pragma once

#include <string>
#include <vector>

#include "records/saved_output.h"

namespace musurvey {

// The lines the program ends with after its last screen, one for every file saved and every
// report printed, so that the operator knows where the work went:
//
//   musurvey: saved the report /home/op/MUDATA/12262601.09L
//   musurvey: printed the report on LPT1: the CUPS queue office
//
// Control characters of a path (which a DEVICES line may hold) are shown as "?", so that none
// acts on the terminal.
std::vector<std::string> savedWorkLines(const std::vector<SavedOutput>& saved);

}  // namespace musurvey

#pragma once

#include <cstdint>

#include "survey/survey_reader.h"

namespace musurvey {

// Two hashes of the values a survey file holds (its identification, the runs' locations and every
// row in order), each made in its own way: two files with the same values have the same pair,
// whatever the bytes that write them. The fingerprint sorts files that may be identical next to
// each other; a pair that agrees on both is taken as identical rows. For files that differ, that
// happens by chance about once in 2^128 pairs.
struct SurveyDigest {
  std::uint64_t fingerprint = 0;  // FNV-1a
  std::uint64_t check = 0;        // a multiply and shift mix of each value
};

SurveyDigest surveyDigest(const SurveyFile& file);

}  // namespace musurvey

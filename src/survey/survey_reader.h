#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/test_data_set.h"
#include "survey/survey_columns.h"
#include "survey/survey_file_error.h"
#include "survey/survey_rows.h"

namespace musurvey {

// What a survey file holds, as one reader reads it for every use.
struct SurveyFile {
  // Texts as the file holds them (UTF-8). The device's name is the one its number has; the
  // levels are the file's only in an evaluated file, else 0.
  SurveyIdentity identity;
  bool airportGiven = false;  // airport and date: always in an evaluated file
  bool dateGiven = false;
  int runCount = 0;    // every run from 1 to it has rows
  int pointCount = 0;  // every point from 1 to it has a row in some run
  // One per run and point the file gives, in file order; their distances are their point's.
  // Average and flag only in an evaluated file.
  std::vector<SurveyRow> rows;
  // Of each run of a multiple-pass test, without blanks around it ("C/L"); empty for the single
  // run.
  std::array<std::string, runSlots> locations;
};

// Reads the bytes of a survey file for `use`: UTF-8 (a byte order mark in front is passed over),
// RFC 4180 comma-separated values with CR LF, LF or CR line ends, a header row naming the
// columns in any order, with those the use needs (surveyColumns) and any others, which are
// passed over. Every row repeats the first row's identification; each run and point is given
// once; the rows of a run share its location and those of a point its distances, from_ft not
// above to_ft; runs and points are numbered from 1 without a gap. Throws SurveyFileError.
//
// Made for reading thousands of files in one command: one pass over the bytes, fields seen in
// place, a row's repeated identification passed over as the bytes of the first row's.
SurveyFile readSurveyFile(std::string_view bytes, SurveyUse use);

}  // namespace musurvey

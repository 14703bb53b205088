#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "history/survey_rows.h"

namespace musurvey {

// A survey file whose rows the history cannot use. what() is the problem, line() the line of the
// file it is on, 0 for the file as a whole.
class SurveyRowsError : public std::runtime_error {
 public:
  SurveyRowsError(int line, const std::string& problem)
      : std::runtime_error(problem), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// `surveys/a.csv:14: reading "5O" is not a number`, or `surveys/a.csv: the file is empty`.
std::string describeRowsProblem(std::string_view fileName, const SurveyRowsError& error);

// What the history reads of one survey file.
struct SurveyRecord {
  SurveyIdentity identity;
  std::vector<SurveyRow> rows;                  // in file order
  std::array<std::string, runSlots> locations;  // of each run, without blanks around it
  // A hash of the identification and of every row (also the runs' locations): two files with
  // identical rows have the same one. Equal hashes are only a hint; sameSurveyRows decides.
  std::uint64_t fingerprint = 0;
};

// Whether two survey files hold identical rows: the same identification, and the same rows in the
// same order.
bool sameSurveyRows(const SurveyRecord& one, const SurveyRecord& other);

// Reads the bytes of an evaluated survey file, as the program and `musurvey evaluate --csv` write
// it: UTF-8 (a byte order mark in front is passed over), comma-separated values with CR LF, LF or
// CR line ends, a header row naming the columns in any order. Needs the columns airport,
// device_number, speed, interval_ft, maintenance_planning_level, minimum_level, date, runway,
// test_type, run, point, from_ft, to_ft, reading, average and flag; uses device, note and
// location when present; ignores every other column. Every row must repeat the first row's
// identification, and the rows of one point share its distances. Throws SurveyRowsError.
//
// Made for reading thousands of files in one command: one pass over the bytes, fields seen in
// place, nothing kept but the values of the rows.
SurveyRecord readSurveyRows(std::string_view bytes);

}  // namespace musurvey

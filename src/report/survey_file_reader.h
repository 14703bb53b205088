#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"

namespace musurvey {

// What a survey file holds, ready to be evaluated: the data set as the entry screens would have
// left it (identification, levels selected for the device at the test speed, run labels,
// distances, readings; averages and flags not yet worked out) and the settings it was taken with.
struct Survey {
  // The device number and its name, the averaging interval, and the airport when the file
  // gives one; the rest empty.
  SessionSettings settings;
  bool airportGiven = false;
  std::optional<CalendarDate> date;  // the report's date, when the file gives one
  TestDataSet data;
};

// A survey file that cannot be evaluated. what() is the problem (`reading "5O" is not a number`),
// line() the line of the file it is on, 0 for the file as a whole.
class SurveyFileError : public std::runtime_error {
 public:
  SurveyFileError(int line, const std::string& problem)
      : std::runtime_error(problem), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// `survey.csv:14: reading "5O" is not a number`, or `survey.csv: the file is empty`.
std::string describeProblem(std::string_view fileName, const SurveyFileError& error);

// Reads the bytes of a survey file: UTF-8 (a byte order mark in front is passed over), RFC 4180
// comma-separated values with CR LF or LF line ends, a header row naming the columns in any
// order. Needs the columns device_number, speed, interval_ft, runway, test_type, run, location,
// point, from_ft, to_ft and reading; uses airport, note and date when present; ignores every
// other column. Throws SurveyFileError.
Survey readSurveyFile(std::string_view bytes);

}  // namespace musurvey

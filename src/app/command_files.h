#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/devices.h"
#include "survey/survey_data_set.h"

// What the commands on survey files (`musurvey evaluate`, `musurvey plot`) share: the host they
// reach, how they read and evaluate a survey file, and how they write what they make.
namespace musurvey {

// Exit statuses of the commands beyond those of the program (the values of sysexits.h).
inline constexpr int exitDataError = 65;     // a survey file holds data that cannot be evaluated
inline constexpr int exitNoInput = 66;       // a survey file cannot be read
inline constexpr int exitCannotCreate = 73;  // an output file cannot be written

// "-" as a file name: standard input for a survey file, standard output for what is made.
inline constexpr std::string_view standardStream = "-";

// What the commands reach of the host.
struct CommandHost {
  std::istream& in;   // the survey file named "-"
  std::ostream& out;  // the output named "-"
  std::ostream& err;  // the problems, one line each
  Clock& clock;       // today: the date of a report whose survey file gives none
  Devices& devices;   // the files read (HEADER, which may give the airport, too) and written
};

// How a file given on the command line is named in a problem: "(standard input)" for "-", and
// every byte a terminal would act on shown as "?" (a name may hold an escape sequence).
std::string shownName(const std::string& name);

// One output of a command as a message names it: what it is ("the report") and its file ("-"
// for standard output).
struct NamedOutput {
  std::string_view what;
  std::string_view name;
};

// After outputs[failed] could not be written (its problem said already), with more than one
// output asked for, the line that says which of them are in place and which are not (the failed
// one and those after it, which are not tried); nothing for a single output.
std::string writtenAndNotWritten(const std::vector<NamedOutput>& outputs, std::size_t failed);

// The bytes of a survey file named on the command line ("-" is standard input), or nothing with
// the problem in `problem` (one line naming the file).
std::optional<std::string> readSurveyBytes(const std::string& name, CommandHost& host,
                                           std::string& problem);

// The airport of a confirmed HEADER where the devices find it (the current directory), whose
// values the program would use (isUsableConfiguration), if there is one. The file is only read:
// the commands never create or change it.
std::optional<std::string> configuredAirport(Devices& devices);

// A survey file named on the command line, read and evaluated (averages and flags worked out),
// with its report's date: the file's, else today. After a failure `survey` is empty, and
// `status` (66 unreadable, 65 bad data) and `problem` (one line naming the file and, for bad
// data, the line and column) say why.
struct SurveyInput {
  std::optional<Survey> survey;
  CalendarDate date;
  int status = 0;
  std::string problem;
};

// `airport` is the one a survey file without its own gets (configuredAirport).
SurveyInput readSurveyInput(const std::string& name, CommandHost& host,
                            const std::optional<std::string>& airport);

// Writes `bytes` to standard output for "-", else whole into the host file: written beside it and
// put in its place, so that a failure leaves the old file as it was. Returns the problem (one line
// naming the file), empty when written.
std::string writeCommandOutput(const std::string& name, const std::string& bytes,
                               CommandHost& host);

}  // namespace musurvey

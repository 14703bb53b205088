#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace musurvey {

// `musurvey evaluate`: the survey files to evaluate, one after the other, and where the results
// go. "-" names standard output (and, as a survey file, standard input).
struct EvaluateOptions {
  std::vector<std::string> surveyFiles;
  std::string reportFile = "-";
  std::string csvFile;  // the evaluated survey file; empty when none is asked for
  // The survey document; empty when none is asked for. (Initialized, so that a list of the first
  // three members leaves nothing out.)
  std::string pdfFile = "";
  // The folder that gets a survey document for each survey file, named after it
  // (documentInFolder); empty when none is asked for.
  std::string pdfFolder = "";
};

// The document of `surveyFile` in `folder`: the survey file's name with ".pdf" for its extension
// ("surveys/09L.csv" gives "FOLDER/09L.pdf").
std::string documentInFolder(const std::string& folder, const std::string& surveyFile);

// `musurvey plot`: the survey file whose friction profile is drawn, and the file it is drawn
// into, in the format its extension names (.pdf, .svg or .png).
struct PlotOptions {
  std::string surveyFile;
  std::string outputFile;
};

// `musurvey history`: the survey files and folders read, which of their surveys count, and
// where the outputs go. "-" names standard output.
struct HistoryOptions {
  std::vector<std::string> paths;     // survey files, and folders whose *.csv files are read
  std::vector<std::string> runways;   // only these runways, when any is given
  std::optional<CalendarDate> since;  // only surveys of this date and later
  std::string outputFile;  // -o: the table as text (.txt) or drawn; empty: text to standard output
  std::string csvFile;     // one row per survey; empty when none is asked for
  std::string trendFile;   // one row per runway and third; empty when none is asked for
  bool strict = false;     // a file skipped fails the command, and nothing is written
  std::vector<std::string> logFiles;  // --log: runway logs besides those in the folders
  std::optional<CalendarDate> asOf;   // the day the history is judged on; empty: today
  double riseMu = 8.0;     // the rise of a margin that starts a cycle where no work is logged
  std::string statusFile;  // one row per runway: what is due; empty when none is asked for
};

// `musurvey compare`: two survey files of one runway, and where the comparison goes (text to
// standard output unless -o names a file: .txt, or a drawn form).
struct CompareOptions {
  std::string beforeFile, afterFile;
  std::string outputFile = "-";
};

// What the command line asks for. Without arguments the program is the interactive one.
struct CommandLine {
  enum class Command { interactive, evaluate, plot, history, compare };
  Command command = Command::interactive;
  EvaluateOptions evaluate;
  PlotOptions plot;
  HistoryOptions history;
  CompareOptions compare;
};

// The command line, or the status to end with at once: 0 after --help or --version (their text
// on `out`), 2 after a usage error (a message and the usage lines on `err`).
struct ParsedCommandLine {
  std::optional<CommandLine> commandLine;
  int exitStatus = 0;
};

ParsedCommandLine parseCommandLine(int argc, const char* const argv[], std::ostream& out,
                                   std::ostream& err);

}  // namespace musurvey

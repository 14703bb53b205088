#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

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
};

// `musurvey plot`: the survey file whose friction profile is drawn, and the file it is drawn
// into, in the format its extension names (.pdf, .svg or .png).
struct PlotOptions {
  std::string surveyFile;
  std::string outputFile;
};

// What the command line asks for. Without arguments the program is the interactive one.
struct CommandLine {
  enum class Command { interactive, evaluate, plot };
  Command command = Command::interactive;
  EvaluateOptions evaluate;
  PlotOptions plot;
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

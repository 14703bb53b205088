/*
 * Turns the arguments into a CommandLine to run, or into an exit status when there is nothing to
 * run. The subcommands first bind their options to variables of parseCommandLine, the parser fills
 * these, and a check for the subcommand given then refuses what the parser lets through. The first
 * problem found goes to the error stream with the usage lines. Help and version texts go to the
 * output stream and end with status 0. The checks look at the file system to tell whether two
 * names mean one file, but they open no survey file and write none.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/command_files.h"
#include "app/history_arguments.h"
#include "app/program.h"
#include "documents/chart_format.h"
#include "platform/file_identity.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

// The version and the licence the program is distributed under (the file LICENSE).
constexpr const char* versionText =
    "musurvey " MUSURVEY_VERSION
    "\n"
    "Copyright (c) 2026 The musurvey authors\n"
    "MIT licence: free to use, copy, change and pass on, with no warranty.\n";

// Printed after each usage error and at the head of the program's own help.
constexpr std::string_view usageLines =
    "usage: musurvey [--help | --version]\n"
    "       musurvey evaluate [--report FILE] [--csv FILE]\n"
    "                         [--pdf FILE | --pdf-dir DIR] FILE.csv...\n"
    "       musurvey plot FILE.csv -o OUT.pdf|OUT.svg|OUT.png\n"
    "       musurvey history PATH... | compare BEFORE.csv AFTER.csv  [OPTIONS]\n";

// Starts with an empty line because it is printed straight after usageLines.
constexpr std::string_view programHelp =
    "\n"
    "Evaluates runway friction surveys. Without arguments it is the interactive\n"
    "program: type in the Mu readings of each run and get the friction evaluation\n"
    "report on the printer or on disk, with its survey file (CSV) and document (PDF).\n"
    "It works in the current directory: the file HEADER there keeps the settings,\n"
    "and an optional file DEVICES says where the drive letters and the printers LPT1\n"
    "to LPT3 lie (a folder, a device, a file, \"cups QUEUE\", \"| COMMAND\"; a port it\n"
    "does not name is /dev/lpN or the CUPS default destination).\n"
    "In a terminal, letters arrive with their case swapped (Caps Lock is emulated):\n"
    "type the answers without Shift to get capitals. Without a terminal, each line\n"
    "of standard input is one answer, taken as given.\n"
    "\n"
    "  evaluate   writes the disk report of recorded survey files (evaluate --help)\n"
    "  plot       draws the friction profile of a survey file (plot --help)\n"
    "  history    a runway's friction history from its survey files (history --help)\n"
    "  compare    two surveys of one runway side by side (compare --help)\n"
    "Exit status: 0 normal end, 1 an error in the error recovery, 2 a bad argument or\n"
    "DEVICES file, 3 the input ended early, 74 this text not written, 75 another\n"
    "musurvey runs here. Manual: man musurvey\n";

// Printed in place of the help the parser would generate, so an option added in addEvaluateCommand
// must be described here by hand as well.
constexpr std::string_view evaluateHelp =
    "usage: musurvey evaluate [--report FILE] [--csv FILE]\n"
    "                         [--pdf FILE | --pdf-dir DIR] FILE.csv...\n"
    "\n"
    "Evaluates each survey file and writes the disk report of its data set, the bytes the\n"
    "interactive program writes for the same readings, to standard output.\n"
    "\n"
    "  --report FILE  write the report to FILE instead (replaced whole, never half-written)\n"
    "  --csv FILE     also write the evaluated survey file, with averages and flags\n"
    "  --pdf FILE     also write the survey document: a page to file, the report, the profile\n"
    "  --pdf-dir DIR  also write a survey document for each survey file into the folder DIR,\n"
    "                 named after it (09L.csv gives DIR/09L.pdf)\n"
    "  FILE.csv       the survey files, evaluated one after the other; - is standard input\n"
    "  -              as FILE: standard output\n"
    "\n"
    "Exit status: 0 done, 2 usage error, 65 bad data in a survey file, 66 a survey file\n"
    "that cannot be read, 69 a font or the module of the document not installed or not\n"
    "usable, 73 an output file that cannot be written.\n";

constexpr std::string_view plotHelp =
    "usage: musurvey plot FILE.csv -o OUT.pdf|OUT.svg|OUT.png\n"
    "\n"
    "Draws the friction profile of a survey file: Mu along the runway, a line for each\n"
    "run, the maintenance-planning and minimum levels, the flagged intervals by class.\n"
    "The format follows the extension of OUT; PDF and SVG on a page of the paper that\n"
    "PAPERSIZE or /etc/papersize names (Letter when neither does), turned on its side.\n"
    "\n"
    "  -o OUT         the file to draw into (replaced whole, never half-written)\n"
    "  FILE.csv       the survey file; - is standard input\n"
    "\n"
    "Exit status: 0 done, 2 usage error, 65 bad data in the survey file, 66 a survey file\n"
    "that cannot be read, 69 a font or the module of the chart not installed or not\n"
    "usable, 73 the output file cannot be written.\n";

// Each subcommand adds itself to the program's arguments, filling its own options.
CLI::App& addEvaluateCommand(CLI::App& program, EvaluateOptions& options) {
  // The parser owns the subcommand; the reference returned is good only as long as `program`
  // lives.
  CLI::App& evaluate = *program.add_subcommand("evaluate", "write the disk report of survey files");
  evaluate.set_help_flag("--help", "describe the evaluate command");
  // Not marked as required: a missing file is left to evaluateProblem, which names it in the
  // program's own words.
  evaluate.add_option("FILE", options.surveyFiles, "survey files");
  evaluate.add_option("--report", options.reportFile, "the report file");
  evaluate.add_option("--csv", options.csvFile, "the evaluated survey file");
  evaluate.add_option("--pdf", options.pdfFile, "the survey document");
  evaluate.add_option("--pdf-dir", options.pdfFolder, "the folder of a document per survey file");
  return evaluate;
}

// The files go into a list although plot takes one, so that a second file reaches plotProblem and
// gets its message there. That function then copies the single name into the options.
CLI::App& addPlotCommand(CLI::App& program, PlotOptions& options, std::vector<std::string>& files) {
  CLI::App& plot = *program.add_subcommand("plot", "draw the friction profile of a survey file");
  plot.set_help_flag("--help", "describe the plot command");
  plot.add_option("FILE", files, "the survey file");
  plot.add_option("-o", options.outputFile, "the file drawn into");
  return plot;
}

// The program's own --help and --version stand alone ("musurvey --help x" is a usage error);
// those of a subcommand are the subcommand's.
bool programFlagWithOthers(int argc, const char* const argv[]) {
  // The scan ends at the first subcommand name. "musurvey plot --help" stops at "plot" and is left
  // to the parser, while "musurvey --help plot" meets the flag first and is refused.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "evaluate" || argument == "plot" || argument == "history" ||
        argument == "compare") {
      return false;
    }
    // argc counts the program name too, so more than 2 means that something stands beside the
    // flag.
    if ((argument == "--help" || argument == "--version") && argc > 2) return true;
  }
  return false;
}

// Whether two names on the command line name one file, however they spell it: the same
// existing file, or the same new name in the same folder (see fileIdentity). Where a name's
// folder cannot be looked at, nothing can be written there, and names are compared as spelled
// ("x.txt" and "./x.txt" are one). Standard input and output ("-") are no file.
bool sameFile(const std::string& one, const std::string& other) {
  // Two "-" therefore do not count as a clash here; evaluateProblem checks by itself for outputs
  // that share standard output.
  if (one == standardStream || other == standardStream) return false;
  const std::optional<FileIdentity> first = fileIdentity(one);
  const std::optional<FileIdentity> second = fileIdentity(other);
  // Identities decide only when both names have one; with just one known, the spelled paths are
  // compared instead.
  if (first && second) return *first == *second;
  // Passing an error code keeps absolute() from throwing when the current directory cannot be
  // found.
  std::error_code unknown;
  const auto place = [&](const std::string& name) {
    return std::filesystem::absolute(name, unknown).lexically_normal();
  };
  return place(one) == place(other);
}

// An output named twice, or naming a survey file read, would be written over the other output or
// over the survey data itself.
bool outputsOverlap(const EvaluateOptions& options) {
  std::vector<std::string> outputs;
  // An empty name means that the output was not asked for.
  for (const std::string* name : {&options.reportFile, &options.csvFile, &options.pdfFile}) {
    if (!name->empty()) outputs.push_back(*name);
  }
  if (!options.pdfFolder.empty()) {
    // The documents are compared under the names they will be written to. With --pdf-dir out,
    // a/09L.csv and b/09L.csv would both become out/09L.pdf, so the pair is refused before either
    // is written.
    for (const std::string& input : options.surveyFiles) {
      outputs.push_back(documentInFolder(options.pdfFolder, input));
    }
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Starting at i + 1 takes each pair once and never compares an output with itself. Three
    // survey files with --pdf-dir alone give three outputs: 3 pairs among them and 9 comparisons
    // with the files read.
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (sameFile(outputs[i], outputs[j])) return true;
    }
    for (const std::string& input : options.surveyFiles) {
      // Standard input redirected from a file is that file.
      if (sameFile(outputs[i], input == standardStream ? "/dev/stdin" : input)) return true;
    }
  }
  return false;
}

// The combinations that the parser cannot refuse by itself; empty when there is none.
std::string evaluateProblem(const CLI::App& evaluate, const EvaluateOptions& options) {
  // The checks run in order and the first that fails gives the message, so later ones may rely on
  // earlier ones: from here on there is at least one survey file.
  if (options.surveyFiles.empty()) return "evaluate needs a survey file (FILE.csv)";
  // An option left out and one given as "" both leave the name empty; only the count tells them
  // apart. The same test serves --csv, --pdf and --pdf-dir below.
  if (evaluate.count("--report") > 0 && options.reportFile.empty()) {
    return "--report needs a file name";
  }
  if (evaluate.count("--csv") > 0 && options.csvFile.empty()) return "--csv needs a file name";
  // There is one file to write into, and each survey file would need its own.
  if (!options.csvFile.empty() && options.surveyFiles.size() > 1) {
    return "--csv takes a single survey file";
  }
  if (options.csvFile == "-" && options.reportFile == "-") {
    return "the report and the survey file cannot both go to standard output";
  }
  if (evaluate.count("--pdf") > 0 && options.pdfFile.empty()) return "--pdf needs a file name";
  if (!options.pdfFile.empty() && options.surveyFiles.size() > 1) {
    return "--pdf takes a single survey file";
  }
  if (evaluate.count("--pdf-dir") > 0 && options.pdfFolder.empty()) {
    return "--pdf-dir needs a folder name";
  }
  if (!options.pdfFile.empty() && !options.pdfFolder.empty()) {
    return "--pdf and --pdf-dir cannot be given together";
  }
  // documentInFolder would turn "-" into a document called "-.pdf".
  if (!options.pdfFolder.empty() &&
      std::find(options.surveyFiles.begin(), options.surveyFiles.end(), standardStream) !=
          options.surveyFiles.end()) {
    return "--pdf-dir names a document after its survey file, and standard input has no name";
  }
  if (options.pdfFile == "-" && (options.reportFile == "-" || options.csvFile == "-")) {
    return "the document cannot go to standard output with the report or the survey file";
  }
  // Comes before the overlap check, so that no empty name is compared as a path.
  if (std::any_of(options.surveyFiles.begin(), options.surveyFiles.end(),
                  [](const std::string& name) { return name.empty(); })) {
    return "a survey file name is empty";
  }
  // Last, because it is the one check that looks at the file system, and it needs the names that
  // the checks above have let through.
  if (outputsOverlap(options)) {
    return "the report, the survey file, the document and the files read must be different files";
  }
  return "";
}

// Unlike evaluateProblem, this also completes the options: they are not ready for use until it has
// returned an empty text.
std::string plotProblem(const CLI::App& plot, const std::vector<std::string>& files,
                        PlotOptions& options) {
  if (files.empty()) return "plot needs a survey file (FILE.csv)";
  if (files.size() > 1) return "plot takes a single survey file";
  if (files.front().empty()) return "a survey file name is empty";
  // An -o left out and an -o with an empty name get the same message.
  if (plot.count("-o") == 0 || options.outputFile.empty()) {
    return "plot needs the file to draw into (-o OUT.pdf, OUT.svg or OUT.png)";
  }
  if (!chartFormatOf(options.outputFile)) {
    return "plot: " + options.outputFile + ": the format follows the extension: .pdf, .svg or .png";
  }
  const std::string& input = files.front();
  // Standard input may be redirected from the very file to be drawn into, as in "plot - -o x.svg <
  // x.svg"; comparing with /dev/stdin catches that.
  if (sameFile(options.outputFile, input == standardStream ? "/dev/stdin" : input)) {
    return "the file drawn into and the survey file must be different files";
  }
  options.surveyFile = files.front();
  return "";
}

// The result holds no command line, so the caller has only the status to act on.
ParsedCommandLine usageError(std::ostream& err, std::string_view problem) {
  // The problem may quote what was typed, names included: nothing of it acts on the terminal.
  err << "musurvey: " << printableText(problem) << '\n' << usageLines;
  return {std::nullopt, exitUsage};
}

}  // namespace

// Keeps the last part of the survey file's name and replaces its final extension: with the folder
// "out", data/09L.csv gives out/09L.pdf and 09L.wet.csv gives out/09L.wet.pdf. outputsOverlap
// predicts the documents' names with it, so whatever writes them must take the names from here, or
// the check no longer covers the files written.
std::string documentInFolder(const std::string& folder, const std::string& surveyFile) {
  const std::filesystem::path name = std::filesystem::path(surveyFile).filename();
  return (std::filesystem::path(folder) / name).replace_extension(".pdf").string();
}

ParsedCommandLine parseCommandLine(int argc, const char* const argv[], std::ostream& out,
                                   std::ostream& err) {
  // Has to come before the parser, which answers a help or version flag by throwing and would not
  // report the other arguments.
  if (programFlagWithOthers(argc, argv)) {
    return usageError(err, "--help and --version take no other arguments");
  }
  // The options are bound to this object and to the lists below by reference. They must stay in
  // place until the parser has run and the checks have read them.
  CommandLine commandLine;
  CLI::App program("musurvey", "musurvey");
  program.set_help_flag("--help", "describe the program");
  program.set_version_flag("--version", versionText);
  // None or one: without a subcommand the parse succeeds and the command keeps its initial value.
  program.require_subcommand(0, 1);
  CLI::App& evaluate = addEvaluateCommand(program, commandLine.evaluate);
  std::vector<std::string> plotFiles;
  CLI::App& plot = addPlotCommand(program, commandLine.plot, plotFiles);
  HistoryArguments historyArguments;
  CLI::App& history = addHistoryCommand(program, historyArguments);
  std::vector<std::string> compareFiles;
  CLI::App& compare = addCompareCommand(program, commandLine.compare, compareFiles);
  try {
    // Help and version requests arrive as exceptions too. Their types derive from CLI::ParseError,
    // so their handlers must stand before the general one, or "--help" would end as a usage error.
    program.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // The subcommand already recognised when help was asked for decides the text; with none, it is
    // the program's own.
    if (evaluate.parsed()) {
      out << evaluateHelp;
    } else if (plot.parsed()) {
      out << plotHelp;
    } else if (history.parsed()) {
      out << historyHelp;
    } else if (compare.parsed()) {
      out << compareHelp;
    } else {
      out << usageLines << programHelp;
    }
    // No command line together with status 0: the request has been answered and nothing is left to
    // run.
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    out << versionText;
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& problem) {
    return usageError(err, problem.what());
  }
  // At most one subcommand can have been parsed, so at most one of these four blocks runs. Each
  // sets the command and then has its options checked; a problem discards the whole command line.
  if (evaluate.parsed()) {
    commandLine.command = CommandLine::Command::evaluate;
    if (const std::string problem = evaluateProblem(evaluate, commandLine.evaluate);
        !problem.empty()) {
      return usageError(err, problem);
    }
  }
  if (plot.parsed()) {
    commandLine.command = CommandLine::Command::plot;
    if (const std::string problem = plotProblem(plot, plotFiles, commandLine.plot);
        !problem.empty()) {
      return usageError(err, problem);
    }
  }
  if (history.parsed()) {
    commandLine.command = CommandLine::Command::history;
    // The history arguments are gathered apart from the command line, and this call gets both.
    if (const std::string problem = historyProblem(history, historyArguments, commandLine.history);
        !problem.empty()) {
      return usageError(err, problem);
    }
  }
  if (compare.parsed()) {
    commandLine.command = CommandLine::Command::compare;
    if (const std::string problem = compareProblem(compare, compareFiles, commandLine.compare);
        !problem.empty()) {
      return usageError(err, problem);
    }
  }
  // Reached with a checked subcommand, or with none at all; the status 0 says only that the
  // arguments were accepted.
  return {commandLine, 0};
}

}  // namespace musurvey

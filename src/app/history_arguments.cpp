/*
 * Declares the options of the history and compare subcommands to CLI11 and checks what was parsed
 * before either command runs. Each add function binds options to variables of the caller, so
 * parsing writes straight into them, and the matching problem function must run after it. That
 * function returns the first objection it finds, or an empty string once its options are ready to
 * use. Dates and the rise stay text through parsing and are converted during the check, which is
 * how a bad one gets a message quoting what was typed.
 */
#include "app/history_arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/command_files.h"
#include "app/history_drawing.h"
#include "documents/chart_format.h"
#include "history/history_text.h"

namespace musurvey {

// Both help texts are external only because the header, included above, declares them extern; a
// const at namespace scope is otherwise local to its file. The text is kept by hand: an option,
// limit or exit status changed in the code has to be changed here too.
const std::string_view historyHelp =
    "usage: musurvey history PATH... [--runway RWY]... [--since YYYY-MM-DD] [--log FILE]...\n"
    "                        [--as-of YYYY-MM-DD] [--rise MU] [-o OUT] [--csv FILE]\n"
    "                        [--trend FILE] [--status FILE] [--strict]\n"
    "\n"
    "A runway's friction history from the survey files beside the reports, and what is due on\n"
    "it. The output opens with the status of every runway, most urgent first; then per airport\n"
    "and runway a table of its surveys (date, device, speed, runs, length, the average Mu of\n"
    "the first, middle and last third, the lowest average and where, the flagged lengths), the\n"
    "trend of each third's margin above the maintenance-planning level, and what is due. Two\n"
    "files with identical rows count once; airport and runway match without case and blanks.\n"
    "\n"
    "The runway log is a file runway-log.csv in a folder given as PATH, or one named by --log:\n"
    "  airport,runway,date,work,from_ft,to_ft,landings_per_day,note\n"
    "work is rubber removal, resurfacing, grooving, other or traffic; from_ft and to_ft the\n"
    "stretch worked on (both empty: the whole runway); a traffic line gives the daily\n"
    "turbojet landings at the runway end from its date on.\n"
    "\n"
    "A third's cycle starts at the latest rubber removal, resurfacing or grooving on or before\n"
    "the as-of date that covers half the third; with no such work logged for the runway, at\n"
    "the latest rise of its margin by --rise Mu from one survey to the next. The trend is a\n"
    "straight line (least squares) through the newest six surveys of the cycle at the speed\n"
    "and with the device of the newest survey (the others are counted and said); it needs\n"
    "three of them spanning 30 days. Only a falling line gives dates: \"already past\" before\n"
    "the as-of date, \"not within 5 years\" beyond it.\n"
    "\n"
    "Next survey due: the newest survey's date plus 1 year (0 to 15 landings a day), 6 months\n"
    "(16 to 30), 3 months (31 to 90), 1 month (91 to 150), 2 weeks (151 to 210) or 1 week (211\n"
    "up). Rubber removal due: the earlier of the latest removal plus 2 years, 1 year, 6, 4, 3\n"
    "or 2 months for those bands, and the earliest date a third reaches the planning level.\n"
    "\n"
    "  PATH           a survey file, or a folder whose *.csv files are read (not its subfolders)\n"
    "  --runway RWY   only the surveys of this runway; repeatable\n"
    "  --since DATE   only the surveys made on DATE or later\n"
    "  --log FILE     one more runway log; repeatable\n"
    "  --as-of DATE   the day the history is judged on (default: today)\n"
    "  --rise MU      the rise that starts a cycle where no work is logged (default 8, 0: none)\n"
    "  -o OUT         write the table to OUT instead of standard output: .txt as text, .pdf,\n"
    "                 .svg, .png or .html drawn with the friction map and the trend chart\n"
    "  --csv FILE     also write one row per survey\n"
    "  --trend FILE   also write one row per runway and third\n"
    "  --status FILE  also write one row per runway: its state and what is due\n"
    "  --strict       a file or log line that cannot be used fails the command, nothing written\n"
    "  -              as --csv, --trend or --status FILE: standard output, when -o names a file\n"
    "\n"
    "A file or log line that cannot be used is named on standard error with its line and the\n"
    "reason, and skipped. Every output is replaced whole, never half-written, and never one of\n"
    "the files read.\n"
    "\n"
    "Exit status: 0 done (also with files skipped), 2 usage error, 65 a file or log line\n"
    "skipped with --strict, 66 no survey file at all, 69 a drawn form, its font or its\n"
    "module not installed or not usable, 73 an output file that cannot be written.\n";

// The refusal of different runways or interval lengths told here needs the files' contents, so it
// comes from runCompareCommand after both are read, not from compareProblem.
const std::string_view compareHelp =
    "usage: musurvey compare BEFORE.csv AFTER.csv [-o OUT]\n"
    "\n"
    "Two surveys of one runway side by side: their summaries with the change of each third's\n"
    "average and of the flagged lengths, then per run and point the reading before, after and\n"
    "the change. Surveys of different runways or interval lengths are refused.\n"
    "\n"
    "  -o OUT         write to OUT instead of standard output: .txt as text, .pdf, .svg, .png\n"
    "                 or .html drawn with both surveys' profiles on one chart\n"
    "\n"
    "Exit status: 0 done, 2 usage error, 65 bad data in a survey file or surveys that do not\n"
    "compare, 66 a survey file that cannot be read, 69 a drawn form, its font or its module\n"
    "not installed or not usable, 73 the output file cannot be written.\n";

// The name for standard output counts as text, so a drawn form can only go to a named file.
bool isTextOutput(std::string_view fileName) {
  return fileName == standardStream || outputExtensionOf(fileName) == "txt";
}

namespace {

// Empty when the format is known. The commands dereference drawnFormatOf for a name that is not
// text without testing it again, so no other name may get past this check.
std::string outputFormatProblem(std::string_view command, const std::string& output) {
  if (isTextOutput(output) || drawnFormatOf(output)) return "";
  return std::string(command) + ": " + output +
         ": the format follows the extension: .txt, .pdf, .svg, .png or .html";
}

// A rise in Mu: a decimal number, 0 or more.
std::optional<double> riseFrom(const std::string& text) {
  // The fixed format takes no exponent: "1e1" stops at the "e" and fails the end test below, as "8
  // Mu" does at its blank. A leading "+" or blank is refused too.
  double value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The finite test is needed because from_chars also reads "inf" and "nan", and a NaN would pass
  // the comparison with 0.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value) || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// CLI11 keeps references to the members of `arguments`, which must therefore stay alive and in
// place until parsing is over. The returned subcommand belongs to `program`.
CLI::App& addHistoryCommand(CLI::App& program, HistoryArguments& arguments) {
  CLI::App& history =
      *program.add_subcommand("history", "a runway's friction history from its survey files");
  // Replaces the help flag inherited from the program, leaving the long name alone.
  history.set_help_flag("--help", "describe the history command");
  HistoryOptions& options = arguments.options;
  // Not marked as required: a command line without any PATH parses, and historyProblem words the
  // refusal.
  history.add_option("PATH", options.paths, "survey files and folders");
  // A repeatable option takes one value each time it is given, so that the survey folders after
  // it stay survey folders and are not read as runways or logs.
  history.add_option("--runway", options.runways, "only these runways")->allow_extra_args(false);
  history.add_option("--since", arguments.since, "only surveys of this date and later");
  history.add_option("-o", options.outputFile, "the table as text or drawn");
  history.add_option("--csv", options.csvFile, "one row per survey");
  history.add_option("--trend", options.trendFile, "one row per runway and third");
  history.add_option("--log", options.logFiles, "one more runway log")->allow_extra_args(false);
  history.add_option("--as-of", arguments.asOf, "the day the history is judged on");
  history.add_option("--rise", arguments.rise, "the rise in Mu that starts a cycle");
  history.add_option("--status", options.statusFile, "one row per runway: what is due");
  history.add_flag("--strict", options.strict, "a skipped file fails the command");
  return history;
}

// The names go into a list of their own because the parser does not check how many there are;
// compareProblem does, and then fills beforeFile and afterFile.
CLI::App& addCompareCommand(CLI::App& program, CompareOptions& options,
                            std::vector<std::string>& files) {
  CLI::App& compare = *program.add_subcommand("compare", "two surveys of one runway side by side");
  compare.set_help_flag("--help", "describe the compare command");
  compare.add_option("FILE", files, "the survey before and the survey after");
  compare.add_option("-o", options.outputFile, "the comparison as text or drawn");
  return compare;
}

// `options` is overwritten as a whole first, then completed step by step, so after a returned
// problem it is only partly filled and not to be used.
std::string historyProblem(const CLI::App& history, const HistoryArguments& arguments,
                           HistoryOptions& options) {
  options = arguments.options;
  if (options.paths.empty()) return "history needs survey files or folders (PATH)";
  if (std::any_of(options.paths.begin(), options.paths.end(),
                  [](const std::string& path) { return path.empty(); })) {
    return "a survey file or folder name is empty";
  }
  // Holds references into `options` and `arguments`, which is enough for the loop below.
  struct Given {
    const char* option;
    const std::string& value;
    const char* needs;
  };
  const Given given[] = {{"-o", options.outputFile, "a file name"},
                         {"--csv", options.csvFile, "a file name"},
                         {"--trend", options.trendFile, "a file name"},
                         {"--status", options.statusFile, "a file name"},
                         {"--since", arguments.since, "a date"},
                         {"--as-of", arguments.asOf, "a date"},
                         {"--rise", arguments.rise, "a number of Mu"}};
  // An empty string later means "not asked for", so `--csv ""` would silently write nothing. The
  // count tells it from an option left out. The names must match those registered in
  // addHistoryCommand, since count throws for an unknown one.
  for (const Given& option : given) {
    if (history.count(option.option) > 0 && option.value.empty()) {
      return std::string(option.option) + " needs " + option.needs;
    }
  }
  // Empty can only mean "not given" from here on, and `since` then stays unset.
  if (!arguments.since.empty()) {
    options.since = parseIsoDate(arguments.since);
    if (!options.since) return "--since " + arguments.since + ": not a date written YYYY-MM-DD";
  }
  if (std::any_of(options.logFiles.begin(), options.logFiles.end(),
                  [](const std::string& file) { return file.empty() || file == standardStream; })) {
    return "--log needs a file name";
  }
  // Left unset without --as-of; the command then takes today from the host's clock.
  if (!arguments.asOf.empty()) {
    options.asOf = parseIsoDate(arguments.asOf);
    if (!options.asOf) return "--as-of " + arguments.asOf + ": not a date written YYYY-MM-DD";
  }
  // Without --rise the value already in riseMu stands. 0 is accepted, as the help gives it a
  // meaning.
  if (!arguments.rise.empty()) {
    const std::optional<double> rise = riseFrom(arguments.rise);
    if (!rise) return "--rise " + arguments.rise + ": not a number of Mu from 0 up";
    options.riseMu = *rise;
  }
  // Must come before the format check, which would accept this name as text. Afterwards an empty
  // outputFile is the one sign that the table goes to standard output.
  if (options.outputFile == standardStream) {
    return "-o needs a file name (without -o the table goes to standard output)";
  }
  if (!options.outputFile.empty()) {
    if (std::string problem = outputFormatProblem("history", options.outputFile);
        !problem.empty()) {
      return problem;
    }
  }
  // Without -o the table itself counts: `--csv -` alone gives 1 + 1 = 2 and is refused, while `-o
  // t.txt --csv -` gives 0 + 1 = 1 and passes.
  const int toStandardOutput = (options.outputFile.empty() ? 1 : 0) +
                               (options.csvFile == standardStream ? 1 : 0) +
                               (options.trendFile == standardStream ? 1 : 0) +
                               (options.statusFile == standardStream ? 1 : 0);
  if (toStandardOutput > 1) {
    return "only one of the table (without -o), --csv, --trend and --status can go to standard "
           "output";
  }
  return "";
}

// Unlike historyProblem, works on the options the parser filled directly, so outputFile is already
// in place.
std::string compareProblem(const CLI::App& compare, const std::vector<std::string>& files,
                           CompareOptions& options) {
  if (files.size() != 2) return "compare needs two survey files (BEFORE.csv AFTER.csv)";
  if (files[0].empty() || files[1].empty()) return "a survey file name is empty";
  // Standard input can be read only once, so the second survey would find it at its end. One of
  // the two may still come from there.
  if (files[0] == standardStream && files[1] == standardStream) {
    return "only one of the survey files can be standard input";
  }
  if (compare.count("-o") > 0 && options.outputFile.empty()) return "-o needs a file name";
  // Runs without -o as well, so the name `options` starts with has to pass as a format too.
  if (std::string problem = outputFormatProblem("compare", options.outputFile); !problem.empty()) {
    return problem;
  }
  // The order on the command line decides which survey is the earlier one; dates are not compared
  // here.
  options.beforeFile = files[0];
  options.afterFile = files[1];
  return "";
}

}  // namespace musurvey

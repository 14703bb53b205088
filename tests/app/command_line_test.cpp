// The arguments of the program: what each command line asks for, and the usage errors.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace musurvey {
namespace {

// What one parse left behind. The two streams are kept apart so that a test can tell whether a
// text went to standard output or to the errors.
struct Outcome {
  ParsedCommandLine parsed;
  std::string out;
  std::string err;
};

// Runs the parser inside the test process on string streams. The program name is put first, as in
// a real argv, so the cases list only what a user types after it.
Outcome parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "musurvey");
  std::vector<const char*> argv;
  // The pointers are collected after the insert, because an insert may move the strings and leave
  // earlier pointers dangling. The vector must then stay unchanged until the parser returns.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  ParsedCommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return {parsed, out.str(), err.str()};
}

TEST(CommandLine, NoArgumentsIsTheInteractiveProgram) {
  const Outcome outcome = parse({});
  // The next check dereferences the command line, so an empty one has to end the test here.
  ASSERT_TRUE(outcome.parsed.commandLine);
  EXPECT_EQ(outcome.parsed.commandLine->command, CommandLine::Command::interactive);
  // Joining the two streams checks in one comparison that neither received a text.
  EXPECT_EQ(outcome.out + outcome.err, "");
}

// Each row pairs a command line with the files, report and csv names it should yield. Without
// --report the report name is "-", and without --csv the csv name is empty. The rows place options
// before and after the files, give values both as a separate argument and after "=", and use "--"
// to make "--odd.csv" a file name.
TEST(CommandLine, EvaluateTakesFilesAndWhereTheResultsGo) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> files;
    std::string report;
    std::string csv;
  };
  const Case cases[] = {
      {{"evaluate", "a.csv"}, {"a.csv"}, "-", ""},
      {{"evaluate", "a.csv", "b.csv", "c.csv"}, {"a.csv", "b.csv", "c.csv"}, "-", ""},
      {{"evaluate", "--report", "out.txt", "a.csv"}, {"a.csv"}, "out.txt", ""},
      {{"evaluate", "a.csv", "--report=out.txt", "--csv", "again.csv"},
       {"a.csv"},
       "out.txt",
       "again.csv"},
      {{"evaluate", "--report", "r.txt", "--csv", "-", "a.csv"}, {"a.csv"}, "r.txt", "-"},
      {{"evaluate", "-"}, {"-"}, "-", ""},
      {{"evaluate", "--", "--odd.csv"}, {"--odd.csv"}, "-", ""},
  };
  for (const Case& c : cases) {
    // back() needs at least one argument, so an empty command line does not belong in this table.
    SCOPED_TRACE(c.arguments.back());
    const Outcome outcome = parse(c.arguments);
    // A failed ASSERT leaves the whole test, not just this round of the loop, so later rows do not
    // run; the parser's message is printed as the reason.
    ASSERT_TRUE(outcome.parsed.commandLine) << outcome.err;
    const CommandLine& line = *outcome.parsed.commandLine;
    EXPECT_EQ(line.command, CommandLine::Command::evaluate);
    EXPECT_EQ(line.evaluate.surveyFiles, c.files);
    EXPECT_EQ(line.evaluate.reportFile, c.report);
    EXPECT_EQ(line.evaluate.csvFile, c.csv);
    EXPECT_EQ(outcome.out + outcome.err, "");
  }
}

TEST(CommandLine, EvaluateTakesTheDocumentAndPlotItsSurveyFileAndOutput) {
  // A report file is named here because the report otherwise goes to standard output, which "--pdf
  // -" in the second call cannot share with it.
  const Outcome document = parse({"evaluate", "--report", "r.txt", "--pdf", "d.pdf", "a.csv"});
  ASSERT_TRUE(document.parsed.commandLine) << document.err;
  EXPECT_EQ(document.parsed.commandLine->evaluate.pdfFile, "d.pdf");
  const Outcome toOutput = parse({"evaluate", "--report", "r.txt", "--pdf", "-", "a.csv"});
  ASSERT_TRUE(toOutput.parsed.commandLine) << toOutput.err;
  EXPECT_EQ(toOutput.parsed.commandLine->evaluate.pdfFile, "-");

  // The survey file and -o may come in either order with the same result. The vector type is
  // spelled out because a loop cannot deduce its range from nested braces alone.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"plot", "a.csv", "-o", "p.svg"},
        std::vector<std::string>{"plot", "-o", "p.svg", "a.csv"}}) {
    const Outcome plot = parse(arguments);
    ASSERT_TRUE(plot.parsed.commandLine) << plot.err;
    EXPECT_EQ(plot.parsed.commandLine->command, CommandLine::Command::plot);
    EXPECT_EQ(plot.parsed.commandLine->plot.surveyFile, "a.csv");
    EXPECT_EQ(plot.parsed.commandLine->plot.outputFile, "p.svg");
    EXPECT_EQ(plot.out + plot.err, "");
  }
}

// Help and version yield no command line, just as a usage error does. What sets them apart is the
// status, 0 and not 2, and the stream, since their text goes to standard output.
TEST(CommandLine, HelpAndVersionPrintAndEndWithStatus0) {
  const Outcome help = parse({"--help"});
  EXPECT_FALSE(help.parsed.commandLine);
  EXPECT_EQ(help.parsed.exitStatus, 0);
  // Help texts are checked by their beginning and a few words, so the descriptions of options can
  // change without breaking the test.
  EXPECT_TRUE(help.out.starts_with("usage: musurvey [--help | --version]\n")) << help.out;
  EXPECT_NE(help.out.find("evaluate"), std::string::npos);

  const Outcome evaluateHelp = parse({"evaluate", "--help"});
  EXPECT_EQ(evaluateHelp.parsed.exitStatus, 0);
  EXPECT_TRUE(evaluateHelp.out.starts_with("usage: musurvey evaluate [--report FILE]"))
      << evaluateHelp.out;
  EXPECT_NE(evaluateHelp.out.find("--csv FILE"), std::string::npos);

  EXPECT_NE(evaluateHelp.out.find("--pdf FILE"), std::string::npos);
  const Outcome plotHelp = parse({"plot", "--help"});
  EXPECT_EQ(plotHelp.parsed.exitStatus, 0);
  EXPECT_TRUE(
      plotHelp.out.starts_with("usage: musurvey plot FILE.csv -o OUT.pdf|OUT.svg|OUT.png\n"))
      << plotHelp.out;
  EXPECT_NE(help.out.find("plot"), std::string::npos);

  const Outcome version = parse({"--version"});
  EXPECT_EQ(version.parsed.exitStatus, 0);
  // The version text is compared whole. This compiles only while MUSURVEY_VERSION is a string
  // literal, which is joined with its neighbours into one text.
  EXPECT_EQ(version.out, "musurvey " MUSURVEY_VERSION
                         "\nCopyright (c) 2026 The musurvey authors\n"
                         "MIT licence: free to use, copy, change and pass on, with no warranty.\n");
  EXPECT_EQ(help.err + evaluateHelp.err + version.err, "");
}

// A help or version text that standard output does not take (a full disk, here /dev/full) is no
// success: status 74 and a message, so that a script does not go on with a cut text.
TEST(CommandLine, HelpAndVersionIntoAFullDeviceEndWithStatus74) {
  const testing::ScratchDirectory dir;
  for (const char* arguments : {"--help", "--version", "evaluate --help", "plot --help"}) {
    SCOPED_TRACE(arguments);
    // The shell opens the redirection and exec then replaces it with the program, so the status is
    // the program's own. The binary follows the script and therefore becomes $0, quoted in case
    // its path holds blanks. The arguments are pasted in unquoted so that "evaluate --help" splits
    // into two words.
    const testing::ProgramResult result = testing::runProgram(
        dir.path(), "", "/bin/sh",
        {"-c", std::string("exec \"$0\" ") + arguments + " > /dev/full", MUSURVEY_BINARY});
    EXPECT_EQ(result.status, 74);
    EXPECT_EQ(result.err, "musurvey: (standard output): cannot be written\n");
  }
}

TEST(CommandLine, UsageErrorsNameTheProblemAndEndWithStatus2) {
  // Expected where two outputs, or an output and an input, name one file. Different spellings
  // still count as one: "./x.txt" meets "x.txt", and "dir/../a.csv" meets "a.csv". Names derived
  // by --pdf-dir count as well, so docs with a.csv clashes with a report called docs/a.pdf.
  const std::string overlap =
      "the report, the survey file, the document and the files read must be different files";
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // Each problem is only the middle of the message; the loop adds the program name and the usage.
  // Since the report goes to standard output by default, "--csv -" or "--pdf -" alone is already a
  // conflict. For plot, "-" and "pdf" fail like "p.jpg", because a bare "pdf" is a name without an
  // extension.
  const Case cases[] = {
      {{"-h"}, "The following argument was not expected: -h"},
      {{"--help", "x"}, "--help and --version take no other arguments"},
      {{"--version", "--help"}, "--help and --version take no other arguments"},
      {{"HEADER"}, "The following argument was not expected: HEADER"},
      {{"evaluate"}, "evaluate needs a survey file (FILE.csv)"},
      {{"evaluate", "--report"}, "--report: 1 required TEXT missing"},
      {{"evaluate", "--report", "", "a.csv"}, "--report needs a file name"},
      {{"evaluate", "--csv", "", "a.csv"}, "--csv needs a file name"},
      {{"evaluate", "--csv", "x.csv", "a.csv", "b.csv"}, "--csv takes a single survey file"},
      {{"evaluate", "--csv", "-", "a.csv"},
       "the report and the survey file cannot both go to standard output"},
      {{"evaluate", "--report", "-", "--csv", "-", "a.csv"},
       "the report and the survey file cannot both go to standard output"},
      {{"evaluate", ""}, "a survey file name is empty"},
      {{"evaluate", "--bogus", "a.csv"}, "The following argument was not expected: --bogus"},
      {{"evaluate", "--pdf", "", "a.csv"}, "--pdf needs a file name"},
      {{"evaluate", "--pdf", "d.pdf", "a.csv", "b.csv"}, "--pdf takes a single survey file"},
      {{"evaluate", "--pdf", "-", "a.csv"},
       "the document cannot go to standard output with the report or the survey file"},
      {{"evaluate", "--report", "r.txt", "--csv", "-", "--pdf", "-", "a.csv"},
       "the document cannot go to standard output with the report or the survey file"},
      {{"evaluate", "--pdf-dir", "", "a.csv"}, "--pdf-dir needs a folder name"},
      {{"evaluate", "--pdf", "d.pdf", "--pdf-dir", "docs", "a.csv"},
       "--pdf and --pdf-dir cannot be given together"},
      {{"evaluate", "--pdf-dir", "docs", "a.csv", "-"},
       "--pdf-dir names a document after its survey file, and standard input has no name"},
      // Two survey files of one name in two folders would give one document.
      {{"evaluate", "--pdf-dir", "docs", "a/s.csv", "b/s.csv"}, overlap},
      {{"evaluate", "--pdf-dir", ".", "x.pdf"}, overlap},
      {{"evaluate", "--report", "docs/a.pdf", "--pdf-dir", "docs", "a.csv"}, overlap},
      {{"evaluate", "--report", "x.txt", "--csv", "./x.txt", "a.csv"}, overlap},
      {{"evaluate", "--pdf", "d.pdf", "--csv", "d.pdf", "a.csv"}, overlap},
      {{"evaluate", "--report", "a.csv", "a.csv"}, overlap},
      {{"evaluate", "--report", "dir/../a.csv", "b.csv", "a.csv"}, overlap},
      {{"evaluate", "--csv", "a.csv", "a.csv"}, overlap},
      {{"plot"}, "plot needs a survey file (FILE.csv)"},
      {{"plot", "a.csv"}, "plot needs the file to draw into (-o OUT.pdf, OUT.svg or OUT.png)"},
      {{"plot", "a.csv", "-o", ""},
       "plot needs the file to draw into (-o OUT.pdf, OUT.svg or OUT.png)"},
      {{"plot", "a.csv", "b.csv", "-o", "p.png"}, "plot takes a single survey file"},
      {{"plot", "", "-o", "p.png"}, "a survey file name is empty"},
      {{"plot", "a.csv", "-o", "p.jpg"},
       "plot: p.jpg: the format follows the extension: .pdf, .svg or .png"},
      {{"plot", "a.csv", "-o", "-"},
       "plot: -: the format follows the extension: .pdf, .svg or .png"},
      {{"plot", "a.csv", "-o", "pdf"},
       "plot: pdf: the format follows the extension: .pdf, .svg or .png"},
      {{"plot", "a.csv", "-o", "p.png", "--report", "r.txt"},
       "The following argument was not expected: --report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const Outcome outcome = parse(c.arguments);
    // EXPECT is enough because nothing below dereferences the command line, so a row that parses
    // by mistake still shows its other mismatches and the remaining rows run.
    EXPECT_FALSE(outcome.parsed.commandLine);
    EXPECT_EQ(outcome.parsed.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    // The whole text is compared, so a change to the general usage must be made here too. Errors
    // in evaluate and plot end with this same usage, not with the one their own --help prints.
    EXPECT_EQ(outcome.err,
              "musurvey: " + c.problem +
                  "\nusage: musurvey [--help | --version]\n"
                  "       musurvey evaluate [--report FILE] [--csv FILE]\n"
                  "                         [--pdf FILE | --pdf-dir DIR] FILE.csv...\n"
                  "       musurvey plot FILE.csv -o OUT.pdf|OUT.svg|OUT.png\n"
                  "       musurvey history PATH... | compare BEFORE.csv AFTER.csv  [OPTIONS]\n");
  }
}

}  // namespace
}  // namespace musurvey

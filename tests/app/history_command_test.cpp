// musurvey history and musurvey compare on real survey files in a folder: what is read and
// skipped, the statuses, and outputs that are written whole or not at all, never onto a file read.
#include "app/history_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "evaluation/evaluate_run.h"
#include "evaluation/friction_levels.h"
#include "history/history_text.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "support/environment_change.h"
#include "support/fixed_clock.h"
#include "support/host_files.h"
#include "support/memory_devices.h"
#include "support/pdf_tools.h"
#include "support/png_image.h"
#include "support/program_run.h"
#include "survey/survey_file.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;
using testing::readHostFile;
using testing::writeHostFile;

// The survey file of an evaluated single run of device 2 at FORTY over 0 to 3000 ft.
std::string surveyBytes(const std::string& runway, CalendarDate date, std::vector<float> readings,
                        float interval = 500) {
  // CalendarDate takes month, day, year: {3, 1, 2025} comes out as 2025-03-01 in the tests below.
  // Six readings at the default 500 ft cover the 3000 ft; fewer readings or a shorter interval
  // give a shorter survey, so three readings reach only 1500 ft.
  SessionSettings settings;
  settings.airportName = "TEST FIELD";
  settings.deviceName = "ML AVIATION MU-METER";
  settings.deviceNumber = 2;
  settings.averagingInterval = interval;
  TestDataSet data;
  data.runway = runway;
  data.speed = TestSpeed::forty;
  data.testType = TestType::single;
  // The levels are chosen by device number and speed and stored in `data`, so both have to be set
  // before this call, and the evaluation further down comes after it.
  selectLevels(settings.deviceNumber, data.speed, data);
  data.runCount = 1;
  data.runLabel[1] = "       ";
  data.maxPointCount = static_cast<int>(readings.size());
  // Points and runs count from 1 while the vector counts from 0. At 500 ft, p = 3 is the stretch
  // 1000 to 1500 ft and takes readings[2].
  for (int p = 1; p <= data.maxPointCount; ++p) {
    data.intervalStart[p] = interval * static_cast<float>(p - 1);
    data.intervalEnd[p] = interval * static_cast<float>(p);
    data.reading[1][p] = readings[static_cast<std::size_t>(p - 1)];
  }
  // The evaluation needs the levels, the point count and the readings in place, and its results
  // have to be in `data` before the file text is made from it.
  evaluateRun(data, settings.averagingInterval, 1);
  return surveyFileText(settings, data, date);
}

// What a command leaves behind for a test to check. The status starts at -1 so that a value never
// filled in cannot pass for success.
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The command line as typed, run in-process in `directory`.
CommandRun run(const fs::path& directory, std::vector<std::string> arguments) {
  // The parser expects the program name in front, as main receives it. It is inserted before the
  // pointers are taken, since a later change to the vector could leave argv pointing at strings
  // that have moved.
  arguments.insert(arguments.begin(), "musurvey");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out, err;
  const ParsedCommandLine parsed =
      parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  // Without a command line there is nothing to run: the parser has already written its text and
  // chosen the status. This covers help, which ends with 0, as well as arguments it refuses.
  if (!parsed.commandLine) return {parsed.exitStatus, out.str(), err.str()};
  std::istringstream in;
  // A fixed day stands in for today, so that output depending on the date is the same whenever the
  // tests run.
  FixedClock clock(CalendarDate{1, 1, 2027});
  HostDevices devices(directory, defaultDeviceTable());
  CommandHost host{in, out, err, clock, devices};
  // The current folder belongs to the whole process. It is switched so that relative paths such as
  // "surveys" mean the test's own folder, and put back afterwards so that the next test does not
  // start inside a scratch directory.
  const fs::path before = fs::current_path();
  fs::current_path(directory);
  // Whatever is not history is run as compare, so this helper serves those two commands only; the
  // others go through runMusurvey.
  const int status = parsed.commandLine->command == CommandLine::Command::history
                         ? runHistoryCommand(parsed.commandLine->history, host)
                         : runCompareCommand(parsed.commandLine->compare, host);
  fs::current_path(before);
  return {status, out.str(), err.str()};
}

// The line of `text` that starts with `start`, its runs of blanks made one: "first third Mu 47.5".
std::string squeezedLine(const std::string& text, const std::string& start) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The start is matched against the line as printed, before squeezing, so a caller has to write
    // the original blanks in `start`, as in "   1          1000-1500".
    if (!line.starts_with(start)) continue;
    std::string squeezed;
    for (char c : line) {
      // A blank is kept only after a character that is not one, so leading blanks vanish and inner
      // runs shrink to one: "   1          1000-1500" becomes "1 1000-1500".
      if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    }
    return squeezed;
  }
  // The text returned in place of a line names the start looked for, so the failed comparison
  // itself tells which line was absent.
  return "(no line starts with " + start + ")";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // CSV output ends its lines with CR LF and getline removes only the LF. Dropping the CR lets
    // the tests compare a row by its text, and a file's closing line end adds no empty row to the
    // count.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A folder as an airport keeps it: surveys of 09L and 27R, the same report saved twice, a file
// that is no survey, a file that is not .csv and a subfolder.
class SurveyFolder : public ::testing::Test {
 protected:
  // Runs before each test on a fresh fixture, so a test may delete or add files here without
  // touching another one.
  void SetUp() override {
    const fs::path surveys = dir() / "surveys";
    writeHostFile(surveys / "01.09L.csv",
                  surveyBytes("09L", {3, 1, 2025}, {60, 58, 56, 55, 54, 60}));
    writeHostFile(surveys / "02.09L.csv",
                  surveyBytes("09L", {9, 1, 2025}, {57, 55, 52, 51, 50, 58}));
    writeHostFile(surveys / "03.09L.csv",
                  surveyBytes("09L", {3, 1, 2026}, {54, 50, 46, 48, 44, 55}));
    // Copied from the bytes of 03 and not built again, because it is identical content that makes
    // a file a duplicate.
    writeHostFile(surveys / "04.09L.csv", *readHostFile(surveys / "03.09L.csv"));  // saved twice
    // Three readings make this survey 1500 ft long, with one 500 ft point to each third.
    writeHostFile(surveys / "05.27R.csv", surveyBytes("27R", {6, 1, 2026}, {70, 70, 70}));
    // Has the right extension but lacks the columns a survey needs, so it is the one file here
    // that is reported and counted as skipped.
    writeHostFile(surveys / "broken.csv", "airport,runway\r\nX,09L\r\n");
    // This file and the one in the subfolder below are passed over in silence: the tests expect
    // neither a message nor a count for them.
    writeHostFile(surveys / "notes.txt", "not read\n");
    writeHostFile(surveys / "older" / "00.09L.csv", "not read either");
  }
  const fs::path& dir() const { return scratch_.path(); }

 private:
  testing::ScratchDirectory scratch_;
};

TEST_F(SurveyFolder, ReadsTheFolderSkipsWhatIsNoSurveyAndCountsIdenticalFilesOnce) {
  const CommandRun result =
      run(dir(), {"history", "surveys", "--csv", "all.csv", "--trend", "trend.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The whole of standard error is compared, so the duplicate, the text file and the subfolder
  // must cause no message. A skipped file alone leaves the status at 0.
  EXPECT_EQ(result.err, "surveys/broken.csv:1: column \"device_number\" is missing\n");
  EXPECT_NE(result.out.find("TEST FIELD, runway 09L: 3 surveys"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("TEST FIELD, runway 27R: 1 survey\n"), std::string::npos);
  // Of two identical files the later name is the one left out: 03 counts and 04 is listed.
  EXPECT_NE(result.out.find("not counted:\n  surveys/04.09L.csv\n"), std::string::npos);
  EXPECT_TRUE(result.out.ends_with("\n1 file skipped\n")) << result.out;

  const std::vector<std::string> rows = linesOf(*readHostFile(dir() / "all.csv"));
  // The header, three surveys of 09L and one of 27R; neither the duplicate nor the broken file has
  // a row.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], surveysCsvHeader);
  // The 2 and 500 are the device number and interval set by surveyBytes, and 0 to 3000 is the
  // length its six points cover.
  EXPECT_TRUE(rows[1].starts_with("TEST FIELD,09L,2025-03-01,FORTY,2,500,S,1,0,3000,")) << rows[1];
  EXPECT_TRUE(rows[3].ends_with(",surveys/03.09L.csv")) << rows[3];
  EXPECT_TRUE(rows[4].starts_with("TEST FIELD,27R,2026-06-01,")) << rows[4];

  const std::vector<std::string> trend = linesOf(*readHostFile(dir() / "trend.csv"));
  ASSERT_EQ(trend.size(), 7u);  // the header, then three thirds of each runway
  EXPECT_EQ(trend[0], trendCsvHeader);
  EXPECT_TRUE(trend[1].starts_with("TEST FIELD,09L,FORTY,first,3,2025-03-01,2026-03-01,"))
      << trend[1];
  // One survey gives no trend, so its date stands as both first and last and the fields for a line
  // stay empty. The 18.0 is the margin: a reading of 70 against a level of 52.
  EXPECT_EQ(trend[4], "TEST FIELD,27R,FORTY,first,1,2026-06-01,2026-06-01,,18.0,,,,,0");
}

TEST_F(SurveyFolder, RunwayAndSinceChooseTheSurveys) {
  // The trailing slash must not double in the names shown, hence "surveys/02.09L.csv" below. As
  // the rows go to standard output here, the table needs a file of its own.
  const CommandRun result = run(dir(), {"history", "surveys/", "--runway", "09L", "--since",
                                        "2025-09-01", "--csv", "-", "-o", "table.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> rows = linesOf(result.out);
  // The header and two surveys. The one of 2025-03-01 is too early, while 02 is dated 2025-09-01
  // itself: the day given with --since still counts.
  ASSERT_EQ(rows.size(), 3u) << result.out;
  EXPECT_TRUE(rows[1].ends_with(",surveys/02.09L.csv")) << rows[1];
  EXPECT_TRUE(rows[2].ends_with(",surveys/03.09L.csv")) << rows[2];
  const std::string table = *readHostFile(dir() / "table.txt");
  EXPECT_NE(table.find("runway 09L: 2 surveys"), std::string::npos) << table;
  // The survey of 27R is from 2026-06-01, late enough for --since, so it is the runway choice that
  // keeps it out.
  EXPECT_EQ(table.find("27R"), std::string::npos) << table;
}

TEST_F(SurveyFolder, WithStrictASkippedFileFailsAndNothingIsWritten) {
  const CommandRun result = run(dir(), {"history", "surveys", "--strict", "-o", "t.txt", "--csv",
                                        "all.csv", "--trend", "trend.csv"});
  EXPECT_EQ(result.status, exitDataError);
  EXPECT_NE(result.err.find("surveys/broken.csv:1:"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("1 file skipped with --strict: nothing written"), std::string::npos);
  // All three outputs are looked for, since the refusal has to come before the first of them is
  // written, not between two.
  for (const char* name : {"t.txt", "all.csv", "trend.csv"}) {
    EXPECT_FALSE(fs::exists(dir() / name)) << name;
  }
  // Without the broken file, --strict has nothing to refuse.
  fs::remove(dir() / "surveys" / "broken.csv");
  // The duplicate, the text file and the subfolder are still there, so this also shows that
  // --strict does not take them for skipped files.
  EXPECT_EQ(run(dir(), {"history", "surveys", "--strict"}).status, 0);
}

TEST_F(SurveyFolder, StatusesWhenThereIsNothingToReadOrNowhereToWrite) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;  // the start of its last line
  };
  fs::create_directories(dir() / "empty");
  // Outputs are matched with inputs and with each other by the file they lead to, not by spelling:
  // "./surveys/../surveys/02.09L.csv" is still an input. The last two cases show the order of
  // writing. A table file comes first, then surveys, then trends, so t.txt exists while t.csv is
  // given up after the surveys fail. A table for standard output waits until the files are done
  // and is withheld when one fails.
  const Case cases[] = {
      {{"history", "empty"}, exitNoInput, "musurvey: no survey file in the paths given"},
      {{"history", "missing.csv", "surveys/broken.csv"},
       exitNoInput,
       "musurvey: no survey file in any of the paths given"},
      {{"history", "surveys", "--csv", "surveys/01.09L.csv"},
       exitUsage,
       "musurvey: surveys/01.09L.csv is one of the survey files read"},
      {{"history", "surveys", "--csv", "./surveys/../surveys/02.09L.csv"},
       exitUsage,
       "musurvey: ./surveys/../surveys/02.09L.csv is one of the survey files read"},
      {{"history", "surveys", "--csv", "x.csv", "--trend", "./x.csv"},
       exitUsage,
       "musurvey: ./x.csv is named for two outputs"},
      {{"history", "surveys", "--csv", "no/such/folder/x.csv"},
       exitCannotCreate,
       "musurvey: written: none; not written: the surveys no/such/folder/x.csv, the table "
       "(standard output)"},
      {{"history", "surveys", "--trend", "t.csv", "--csv", "no/such/x.csv", "-o", "t.txt"},
       exitCannotCreate,
       "musurvey: written: the table t.txt; not written: the surveys no/such/x.csv, the trends "
       "t.csv"},
  };
  // One case names this survey as its output; the bytes are kept here to show afterwards that it
  // was not overwritten.
  const std::string kept = *readHostFile(dir() / "surveys" / "01.09L.csv");
  for (const Case& c : cases) {
    const CommandRun result = run(dir(), c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments.back() << "\n" << result.err;
    const std::vector<std::string> lines = linesOf(result.err);
    ASSERT_FALSE(lines.empty()) << c.arguments.back();
    // Only the last line is compared, as lines about single paths may come before it, such as
    // those for missing.csv and broken.csv.
    EXPECT_TRUE(lines.back().starts_with(c.err)) << lines.back();
    // Holds also where the table was meant for standard output: a failed file output leaves
    // nothing printed.
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
  EXPECT_EQ(*readHostFile(dir() / "surveys" / "01.09L.csv"), kept);
  // Two options led to x.csv. The clash has to be found before either output is written, or one of
  // them would be left here.
  EXPECT_FALSE(fs::exists(dir() / "x.csv"));
}

TEST_F(SurveyFolder, AFileNamedTwiceIsReadOnce) {
  // The same file reached three ways: by name, through its folder and with a leading "./".
  const CommandRun result =
      run(dir(), {"history", "surveys/01.09L.csv", "surveys", "./surveys/01.09L.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("runway 09L: 3 surveys"), std::string::npos) << result.out;
  // Files with equal contents are listed by name under "not counted". A path given again is the
  // same file and not a copy, so its name must not turn up there.
  EXPECT_EQ(result.out.find("01.09L.csv"), std::string::npos) << result.out;  // no duplicate
}

// -o draws the history by the output's extension; the web page links each survey to the report
// and the document saved beside its survey file, relative to the page's own folder.
TEST_F(SurveyFolder, DrawsTheHistoryAndLinksThePageToTheReportsBesideTheSurveys) {
  // A report carries the survey's name without ".csv" and a document has ".pdf" in its place. Only
  // 01 gets them, so that 02 can show that no link is made to a file that is not there.
  writeHostFile(dir() / "surveys" / "01.09L", "the report");
  writeHostFile(dir() / "surveys" / "01.09L.pdf", "the document");
  fs::create_directories(dir() / "office");
  // The page lies in another folder than the surveys, so a correct link has to climb out first:
  // "../surveys/01.09L".
  const CommandRun page = run(dir(), {"history", "surveys", "-o", "office/history.html"});
  ASSERT_EQ(page.status, 0) << page.err;
  // The web page leaves standard output unused, and the count of skipped files is given on
  // standard error.
  EXPECT_TRUE(page.err.ends_with("musurvey: 1 file skipped\n")) << page.err;
  const std::string html = readHostFile(dir() / "office" / "history.html").value_or("");
  EXPECT_NE(html.find("<a href=\"../surveys/01.09L\">report</a> "
                      "<a href=\"../surveys/01.09L.pdf\">PDF</a>"),
            std::string::npos)
      << html;
  // The closing quote makes this match a link to the report only; the survey's own name, which
  // goes on with ".csv", would not trip it.
  EXPECT_EQ(html.find("surveys/02.09L\""), std::string::npos) << "no report beside it";
  EXPECT_EQ(html.find("surveys/02.09L.pdf"), std::string::npos);

  // One page for each runway, which is why the two runways of the folder make two pages.
  ASSERT_EQ(run(dir(), {"history", "surveys", "-o", "history.pdf"}).status, 0);
  const std::string info = testing::pdfInfo(readHostFile(dir() / "history.pdf").value_or(""));
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << "09L and 27R\n" << info;
  ASSERT_EQ(run(dir(), {"history", "surveys", "-o", "history.png"}).status, 0);
  const testing::PngImage png(readHostFile(dir() / "history.png").value_or(""));
  // An upright Letter page is about 1.3 times as high as wide and an A4 page 1.4 times, so one
  // page stays below a ratio of 2 and two stacked pages exceed it.
  EXPECT_GT(png.height(), 2 * png.width()) << "two upright pages, one under the other";
  ASSERT_EQ(run(dir(), {"history", "surveys", "-o", "history.svg"}).status, 0);
  EXPECT_TRUE(readHostFile(dir() / "history.svg").value_or("").starts_with("<?xml"));
}

// Without the document's fonts a drawing is refused as plot refuses it, and nothing is written;
// the web page needs no fonts.
TEST_F(SurveyFolder, ADrawingWithoutFontsIsRefusedAndThePageStillMade) {
  // The places where fonts are looked up all point to the scratch folder, which holds surveys but
  // no fonts.
  const testing::EnvironmentChange noFonts({{"HOME", dir().string()},
                                            {"XDG_DATA_HOME", dir().string()},
                                            {"XDG_DATA_DIRS", dir().string()}});
  const CommandRun drawn = run(dir(), {"history", "surveys", "-o", "history.pdf"});
  EXPECT_EQ(drawn.status, exitNoFonts);
  EXPECT_NE(drawn.err.find("musurvey: the font DejaVu Sans"), std::string::npos) << drawn.err;
  EXPECT_FALSE(fs::exists(dir() / "history.pdf"));
  EXPECT_EQ(run(dir(), {"history", "surveys", "-o", "history.html"}).status, 0);
  EXPECT_TRUE(fs::exists(dir() / "history.html"));
}

TEST(HistoryCommandLine, UsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // The paths "a", "a.csv" and "b.csv" do not exist, yet the status is that of a usage error and
  // not of missing input: arguments are judged before a file is opened. 2026-02-30 has the right
  // form but is no day of the calendar, and standard input can supply only one of two surveys.
  const Case cases[] = {
      {{"history"}, "history needs survey files or folders (PATH)"},
      {{"history", "a", "--since", "2026-02-30"},
       "--since 2026-02-30: not a date written YYYY-MM-DD"},
      {{"history", "a", "--csv", ""}, "--csv needs a file name"},
      {{"history", "a", "-o", "x.doc"},
       "history: x.doc: the format follows the extension: .txt, .pdf, .svg, .png or .html"},
      {{"history", "a", "--csv", "-"},
       "only one of the table (without -o), --csv, --trend and --status can go to standard "
       "output"},
      {{"history", "a", "-o", "-"},
       "-o needs a file name (without -o the table goes to standard output)"},
      {{"compare", "a.csv"}, "compare needs two survey files (BEFORE.csv AFTER.csv)"},
      {{"compare", "-", "-"}, "only one of the survey files can be standard input"},
      {{"compare", "a.csv", "b.csv", "-o", "c.csv"},
       "compare: c.csv: the format follows the extension: .txt, .pdf, .svg, .png or .html"},
  };
  testing::ScratchDirectory scratch;
  for (const Case& c : cases) {
    const CommandRun result = run(scratch.path(), c.arguments);
    EXPECT_EQ(result.status, exitUsage) << c.problem;
    // The problem comes first and the usage text follows on the next line, so the match ends with
    // "usage:" and leaves the rest of that text open.
    EXPECT_TRUE(result.err.starts_with("musurvey: " + c.problem + "\nusage:")) << result.err;
  }
  // Help that was asked for is a success and goes to standard output, unlike the usage text after
  // an error.
  const CommandRun help = run(scratch.path(), {"history", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: musurvey history PATH...")) << help.out;
}

TEST(CompareCommand, ShowsTheChangeOfEveryThirdAndReadingAndRefusesAnotherRunway) {
  testing::ScratchDirectory scratch;
  const fs::path& dir = scratch.path();
  // The thirds are two points each: 45 and 50, 41 and 60, 60 and 60.
  writeHostFile(dir / "before.csv", surveyBytes("09L", {3, 1, 2026}, {45, 50, 41, 60, 60, 60}));
  // The 0 marks a point without a reading. It must not become the lowest average, which is 59
  // after the work, nor give a change of -60.
  writeHostFile(dir / "after.csv", surveyBytes("09L", {4, 1, 2026}, {60, 61, 59, 60, 0, 62}));
  writeHostFile(dir / "other.csv", surveyBytes("27R", {4, 1, 2026}, {60, 61, 59}));
  // The same runway at 250 ft, so that only the interval length stands in the way of comparing.
  writeHostFile(dir / "shorter.csv", surveyBytes("09L", {4, 1, 2026}, {60, 61, 59}, 250));

  const CommandRun result = run(dir, {"compare", "before.csv", "after.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string& text = result.out;
  // First third: 45 and 50 before, 60 and 61 after; the point of 2000 to 2500 ft not obtained
  // after the work.
  const std::pair<const char*, const char*> lines[] = {
      {"first third Mu", "first third Mu 47.5 60.5 +13.0"},
      {"middle third margin", "middle third margin -1.5 7.5 +9.0"},
      {"lowest average", "lowest average 41 at 1000 ft 59 at 1000 ft"},
      {"** corrective ft", "** corrective ft 2000 0 -2000"},
      {"!! immediate ft", "!! immediate ft 0 0 0"},
      {"   1          1000-1500", "1 1000-1500 41 59 +18"},
      {"   1          1500-2000", "1 1500-2000 60 60 0"},
      {"   1          2000-2500", "1 2000-2500 60 - -"},
  };
  for (const auto& [start, line] : lines) {
    std::string shown = squeezedLine(text, start);
    if (shown.starts_with(' ')) shown.erase(0, 1);
    EXPECT_EQ(shown, line) << text;
  }

  EXPECT_EQ(run(dir, {"compare", "before.csv", "after.csv", "-o", "c.txt"}).status, 0);
  // The text file holds exactly what standard output shows without -o.
  EXPECT_EQ(*readHostFile(dir / "c.txt"), text);

  struct Refused {
    std::string other;
    int status;
    std::string err;
  };
  const Refused refused[] = {
      {"other.csv", exitDataError,
       "musurvey: the surveys are of different runways (09L at TEST "
       "FIELD, 27R at TEST FIELD): only surveys of one runway compare\n"},
      {"shorter.csv", exitDataError,
       "musurvey: the surveys have different interval lengths (500 ft and 250 ft): only surveys "
       "of one interval length compare\n"},
      {"missing.csv", exitNoInput, "missing.csv: cannot be read: No such file or directory\n"},
  };
  for (const Refused& r : refused) {
    const CommandRun result = run(dir, {"compare", "before.csv", r.other, "-o", "d.txt"});
    EXPECT_EQ(result.status, r.status) << r.other;
    // The whole message is compared, so a refused comparison gives this one reason and no more.
    EXPECT_EQ(result.err, r.err);
    EXPECT_FALSE(fs::exists(dir / "d.txt"));
  }
  // The output is an input spelled another way; it is refused as a usage error although the two
  // surveys would compare.
  const CommandRun onto = run(dir, {"compare", "before.csv", "after.csv", "-o", "./after.csv"});
  EXPECT_EQ(onto.status, exitUsage);
}

// The folders are listed through the devices: a folder whose entries cannot be read is named with
// the host's reason and skipped, and the next folder is read as if nothing had happened.
TEST(HistoryFolders, AFolderThatCannotBeListedIsNamedAndSkipped) {
  testing::MemoryDevices devices;
  devices.files["a/one.csv"] = surveyBytes("09L", CalendarDate{3, 1, 2026}, {60, 58, 57, 59});
  devices.files["b/two.csv"] = surveyBytes("09L", CalendarDate{6, 1, 2026}, {55, 54, 53, 52});
  devices.files["b/notes.txt"] = "not a survey";
  // Set before the command runs: the listing of "a" fails with EACCES, whose host text is the
  // "Permission denied" expected below.
  devices.failNext({testing::DeviceOperation::listHostFolder, EACCES, "a"});
  std::istringstream in;
  std::ostringstream out, err;
  FixedClock clock(CalendarDate{1, 1, 2027});
  CommandHost host{in, out, err, clock, devices};
  HistoryOptions options;
  // The options are filled in directly, without the parser; what is not set keeps its default, so
  // the table goes to `out`.
  options.paths = {"a", "b"};
  EXPECT_EQ(runHistoryCommand(options, host), 0);
  EXPECT_EQ(err.str(), "a: cannot be read: Permission denied\n");
  EXPECT_NE(out.str().find("1 survey"), std::string::npos) << out.str();
  // The one counted as skipped is the folder "a" itself. The text file in "b" adds nothing, and
  // one.csv was never seen.
  EXPECT_NE(out.str().find("1 file skipped"), std::string::npos) << out.str();
}

// A hand-edited survey file with a reading beyond what the survey's numbers hold, or an interval
// that ends before it starts, is refused by every command alike: evaluate and compare stop with
// 65 and history skips it, so that no table shows an average of forty digits or a negative
// flagged length.
TEST(HandEditedSurveys, EveryCommandRefusesAReadingOutOfRangeOrAnIntervalTheWrongWayRound) {
  struct Case {
    const char* edit;
    std::string from, to;
    std::string problem;  // after "<file>:"
  };
  const Case cases[] = {
      {"a reading of 3.5e38", ",2,500,1000,58,58,", ",2,500,1000,3.5e38,58,",
       "3: reading \"3.5e38\" is out of range"},
      {"a reading of -1e39", ",2,500,1000,58,58,", ",2,500,1000,-1e39,58,",
       "3: reading \"-1e39\" is out of range"},
      {"from_ft above to_ft", ",3,1000,1500,", ",3,1600,1500,",
       "4: to_ft \"1500\" is below from_ft \"1600\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    testing::ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "surveys";
    const std::string good = surveyBytes("09L", {3, 1, 2026}, {60, 58, 56, 55, 54, 60});
    std::string edited = good;
    // Should the file format change, the text to edit would not be found and replace would throw;
    // this stops with a plain failure first.
    ASSERT_NE(edited.find(c.from), std::string::npos);
    edited.replace(edited.find(c.from), c.from.size(), c.to);
    writeHostFile(folder / "a.csv", good);
    writeHostFile(folder / "b.csv", edited);
    // Messages repeat a path as it was given, so the same string serves as argument and as the
    // start of the expected error.
    const std::string shown = (folder / "b.csv").string();

    const testing::ProgramResult history =
        testing::runMusurvey(scratch.path(), "", {"history", folder.string()});
    // History goes on with a.csv and ends with 0; evaluate and compare below have nothing to fall
    // back on and stop.
    EXPECT_EQ(history.status, 0) << history.err;
    EXPECT_EQ(history.err, shown + ":" + c.problem + "\n");
    EXPECT_NE(history.out.find("runway 09L: 1 survey\n"), std::string::npos) << history.out;
    EXPECT_TRUE(history.out.ends_with("\n1 file skipped\n")) << history.out;

    const testing::ProgramResult evaluate =
        testing::runMusurvey(scratch.path(), "", {"evaluate", shown});
    EXPECT_EQ(evaluate.status, 65);
    EXPECT_EQ(evaluate.err, shown + ":" + c.problem + "\n");
    // No part of a result may be printed before the refusal.
    EXPECT_EQ(evaluate.out, "");

    // The good survey comes first, so the only complaint can be about the second.
    const testing::ProgramResult compare =
        testing::runMusurvey(scratch.path(), "", {"compare", (folder / "a.csv").string(), shown});
    EXPECT_EQ(compare.status, 65);
    EXPECT_EQ(compare.err, shown + ":" + c.problem + "\n");
  }
}

TEST(HistoryExamples, TheShippedSurveysOfOneRunwayAreReadWithoutASkippedFile) {
  const fs::path examples = fs::path(MUSURVEY_SOURCE_DIR) / "doc" / "examples" / "runway-history";
  testing::ScratchDirectory scratch;
  const CommandRun result = run(scratch.path(), {"history", examples.string(), "--csv", "-", "-o",
                                                 (scratch.path() / "t.txt").string()});
  EXPECT_EQ(result.status, 0);
  // The folder also holds a runway log, a .csv file that is no survey; it must be neither reported
  // nor counted as skipped.
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> rows = linesOf(result.out);
  ASSERT_EQ(rows.size(), 9u) << result.out;  // the header and eight surveys
  // Starts at 1 to pass over the header.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].starts_with("LAKESIDE REGIONAL,09,")) << rows[i];
  }
  const std::string table = *readHostFile(scratch.path() / "t.txt");
  EXPECT_NE(table.find("runway 09: 8 surveys\n"), std::string::npos) << table;
  EXPECT_EQ(table.find("skipped"), std::string::npos) << table;
}

// The README's picture is what the program draws of the example surveys on Letter paper (within
// the pixels that fonts and cairo versions move).
TEST(HistoryExamples, TheReadmePictureIsTheHistoryOfTheExampleSurveys) {
  // The paper size decides the size of the picture: Letter is 8.5 by 11 inches, which at 96 pixels
  // an inch is 816 by 1056.
  const testing::EnvironmentChange letter{{{"PAPERSIZE", "letter"}}};
  const fs::path doc = fs::path(MUSURVEY_SOURCE_DIR) / "doc";
  testing::ScratchDirectory scratch;
  // The day is fixed with --as-of because the history states what is due as of a date; without it
  // the picture would change from day to day.
  const testing::ProgramResult result =
      testing::runMusurvey(scratch.path(), "",
                           {"history", (doc / "examples" / "runway-history").string(), "--as-of",
                            "2026-12-01", "-o", "history.png"});
  ASSERT_EQ(result.status, 0) << result.err;
  const testing::PngImage drawn(readHostFile(scratch.path() / "history.png").value_or(""));
  const testing::PngImage shown(readHostFile(doc / "runway-history.png").value_or(""));
  EXPECT_EQ(shown.width(), 816);
  EXPECT_EQ(shown.height(), 1056);
  // A small share may differ, since the drawing need not match the stored picture pixel for pixel.
  EXPECT_LT(testing::differingShare(drawn, shown, 64), 0.01);
}

// The comparison drawn: the chart page, then in a PDF the text; the web page holds both.
TEST(CompareCommand, DrawsTheComparisonByTheOutputsExtension) {
  testing::ScratchDirectory scratch;
  const fs::path& dir = scratch.path();
  writeHostFile(dir / "before.csv", surveyBytes("09L", {3, 1, 2026}, {45, 50, 41, 60, 60, 60}));
  writeHostFile(dir / "after.csv", surveyBytes("09L", {4, 1, 2026}, {60, 61, 59, 60, 0, 62}));
  for (const char* name : {"c.pdf", "c.svg", "c.png", "c.html"}) {
    const CommandRun result = run(dir, {"compare", "before.csv", "after.csv", "-o", name});
    EXPECT_EQ(result.status, 0) << name << ": " << result.err;
  }
  const std::vector<std::string> pages =
      testing::pdfLayoutPages(readHostFile(dir / "c.pdf").value_or(""));
  // Stops the test here if a page is missing, because the next lines index pages 0 and 1. More
  // than two are allowed, as the text may run on.
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(pages[0].find("2026-03-01 AND 2026-04-01"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("first third Mu"), std::string::npos) << pages[1];
  EXPECT_EQ(testing::PngImage(readHostFile(dir / "c.png").value_or("")).width() > 0, true);
  EXPECT_TRUE(readHostFile(dir / "c.svg").value_or("").starts_with("<?xml"));
  const std::string html = readHostFile(dir / "c.html").value_or("");
  EXPECT_NE(html.find("class=\"compare-chart\""), std::string::npos);
  EXPECT_NE(html.find("first third Mu"), std::string::npos);
}

}  // namespace
}  // namespace musurvey

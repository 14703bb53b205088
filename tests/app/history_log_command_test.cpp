// musurvey history through the executable with a runway log: the log in a folder and one named by
// --log, its bad lines named and skipped (status 65 with --strict), --as-of and --rise, and
// --status; on the shipped example, what the default output tells a manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/host_files.h"
#include "support/pdf_tools.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;
using testing::readHostFile;
using testing::writeHostFile;

const fs::path examples = fs::path(MUSURVEY_SOURCE_DIR) / "doc" / "examples" / "runway-history";
const std::string logHeader = "airport,runway,date,work,from_ft,to_ft,landings_per_day,note\r\n";

// The example's eight surveys in `folder`, with `log` as its runway log (none when empty).
void copySurveys(const fs::path& folder, const std::string& log) {
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(examples)) {
    const std::string name = entry.path().filename().string();
    // The example's own log stays behind, so that the copy has either the log given by the test or
    // none.
    if (name.ends_with(".csv") && name != "runway-log.csv")
      fs::copy_file(entry.path(), folder / name);
  }
  if (!log.empty()) writeHostFile(folder / "runway-log.csv", log);
}

// The line of `text` that starts with `start` (after blanks), or a line saying there is none.
std::string lineWith(const std::string& text, const std::string& start) {
  // The line is returned as it stands, leading blanks included, which is why the expected texts
  // begin with two blanks. Only the first match is given, enough for a history of one runway.
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // A last line without a line end is taken up to the end of the text.
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, start.size(), start) == 0) return line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // A test can expect this very text to be absent, to show that some line exists without spelling
  // out the rest of it.
  return "(no line starts with " + start + ")";
}

TEST(HistoryLog, TheLogOfAFolderAndOneNamedByLogAreCombinedAndABadLineIsNamed) {
  testing::ScratchDirectory scratch;
  copySurveys(scratch.path() / "surveys",
              logHeader +
                  "Lakeside Regional, 09 ,2026-02-02,RUBBER REMOVAL,,,,\r\n"
                  "LAKESIDE REGIONAL,09,2026-02-30,other,,,,\r\n");
  writeHostFile(scratch.path() / "traffic.csv",
                logHeader +
                    "LAKESIDE REGIONAL,09,2024-12-01,traffic,,,160,\r\n"
                    "LAKESIDE REGIONAL,09,2025-01-01,traffic,,,,no count\r\n");
  const testing::ProgramResult result =
      testing::runMusurvey(scratch.path(), "",
                           {"history", "surveys", "--log", "traffic.csv", "--as-of", "2026-12-01",
                            "--status", "status.csv", "--trend", "trend.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The folder's log is reported first, then the one named by --log. Both bad lines are skipped
  // and the good lines of both logs are used together, the removal from one and the traffic from
  // the other.
  EXPECT_EQ(result.err,
            "surveys/runway-log.csv:3: date \"2026-02-30\" is not a date written YYYY-MM-DD\n"
            "traffic.csv:3: traffic needs its landings_per_day\n");
  EXPECT_EQ(result.out.find("skipped"), std::string::npos) << "the log is no survey file";
  EXPECT_NE(result.out.find("Status as of 2026-12-01, most urgent first:\n"), std::string::npos);
  EXPECT_NE(lineWith(result.out, "since the rubber removal of 2026-02-02"),
            "(no line starts with since the rubber removal of 2026-02-02)")
      << result.out;
  // 160 landings: a survey every 2 weeks (due 2026-11-30), a removal every 3 months (2026-05-02).
  EXPECT_EQ(lineWith(result.out, "next survey"),
            "  next survey     2026-11-30 (160 landings a day: a survey every 2 weeks)");
  EXPECT_EQ(lineWith(result.out, "rubber removal"),
            "  rubber removal  2026-05-02 by traffic, 160 landings a day (3 months after "
            "2026-02-02)");
  // From 2026-05-02 to 2026-12-01 is 213 days. The survey due on 2026-11-30 is late as well, but
  // by one day only, so the removal sets the figure.
  EXPECT_EQ(lineWith(result.out, "overdue"), "  overdue         213 days");
  EXPECT_EQ(*readHostFile(scratch.path() / "status.csv"),
            "airport,runway,newest_survey,state,first_third_margin,middle_third_margin,"
            "last_third_margin,next_survey_due,rubber_removal_due,removal_due_by,overdue_days\r\n"
            "LAKESIDE REGIONAL,09,2026-11-16,corrective,1.5,14.4,1.7,2026-11-30,2026-05-02,"
            "traffic,213\r\n");
  const std::string trend = *readHostFile(scratch.path() / "trend.csv");
  // The removal starts a new cycle, and the trend rows name its date and the work that started it.
  EXPECT_NE(trend.find(",2026-02-02,rubber removal,0\r\n"), std::string::npos) << trend;
}

TEST(HistoryLog, WithStrictABadLogLineIsStatus65AndNothingIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string err;
  };
  testing::ScratchDirectory scratch;
  copySurveys(scratch.path() / "surveys",
              logHeader + "LAKESIDE REGIONAL,09,2026-02-02,sweeping,,,,\r\n");
  // An empty log text means that no log file is written, so this folder has nothing wrong in it
  // and the missing --log file is the only trouble.
  copySurveys(scratch.path() / "clean", "");
  // The empty `err` of the second case means that only the closing words are checked and not the
  // whole message.
  const Case cases[] = {
      {"a bad line",
       {"history", "surveys", "--strict", "-o", "t.txt", "--status", "s.csv"},
       "surveys/runway-log.csv:2: work \"sweeping\" is none of rubber removal, resurfacing, "
       "grooving, other, traffic\n"
       "musurvey: 1 line of a runway log skipped with --strict: nothing written\n"},
      {"a log that cannot be read",
       {"history", "clean", "--log", "missing.csv", "--strict", "-o", "t.txt", "--status", "s.csv"},
       ""},
  };
  for (const Case& c : cases) {
    const testing::ProgramResult result = testing::runMusurvey(scratch.path(), "", c.arguments);
    // An unreadable log counts as bad data here, not as missing input: both cases end with 65.
    EXPECT_EQ(result.status, 65) << c.what << ": " << result.err;
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err) << c.what;
    }
    EXPECT_NE(result.err.find("with --strict: nothing written"), std::string::npos) << c.what;
    // Neither output may exist, since the refusal comes before the first is written. The scratch
    // folder is shared by both cases, so a file left by the first would also fail the second.
    EXPECT_FALSE(fs::exists(scratch.path() / "t.txt")) << c.what;
    EXPECT_FALSE(fs::exists(scratch.path() / "s.csv")) << c.what;
  }
  // Without --strict the missing log is named, counted as a file skipped, and the rest done.
  const testing::ProgramResult loose =
      testing::runMusurvey(scratch.path(), "", {"history", "clean", "--log", "missing.csv"});
  EXPECT_EQ(loose.status, 0) << loose.err;
  EXPECT_TRUE(loose.err.starts_with("missing.csv: ")) << loose.err;
  EXPECT_NE(loose.out.find("1 file skipped"), std::string::npos) << loose.out;
}

TEST(HistoryLog, AsOfRiseAndStatusAreCheckedAndTheirUsageErrorsAreStatus2) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;  // its first line
  };
  // The path "x" does not exist, but the status is 2 because options are checked before paths are
  // read. "-1" is taken as the value of --rise and refused as a number; "8 Mu" shows that text
  // after the number is refused too; and a log cannot come from standard input.
  const Case cases[] = {
      {{"history", "x", "--as-of", "2026-13-01"},
       "musurvey: --as-of 2026-13-01: not a date written YYYY-MM-DD"},
      {{"history", "x", "--rise", "-1"}, "musurvey: --rise -1: not a number of Mu from 0 up"},
      {{"history", "x", "--rise", "8 Mu"}, "musurvey: --rise 8 Mu: not a number of Mu from 0 up"},
      {{"history", "x", "--status", ""}, "musurvey: --status needs a file name"},
      {{"history", "x", "--log", "-"}, "musurvey: --log needs a file name"},
      {{"history", "x", "--status", "-", "--trend", "-"},
       "musurvey: only one of the table (without -o), --csv, --trend and --status can go to "
       "standard output"},
  };
  testing::ScratchDirectory scratch;
  for (const Case& c : cases) {
    const testing::ProgramResult result = testing::runMusurvey(scratch.path(), "", c.arguments);
    EXPECT_EQ(result.status, 2) << c.err;
    // Only the first line is compared, so that text after the problem does not matter.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err);
  }
}

TEST(HistoryLog, WithoutALogTheRiseStartsTheCycleUnlessRiseIsZero) {
  testing::ScratchDirectory scratch;
  copySurveys(scratch.path() / "surveys", "");
  // With no log there is no recorded removal, so the cycle has to be found in the surveys: a jump
  // of 19.4 Mu seen on 2026-03-09 starts it, and the line goes through the three surveys from that
  // day on.
  const testing::ProgramResult rise = testing::runMusurvey(
      scratch.path(), "",
      {"history", "surveys", "--as-of", "2026-12-01", "--trend", "-", "-o", "t.txt"});
  ASSERT_EQ(rise.status, 0) << rise.err;
  EXPECT_NE(rise.out.find(",first,3,2026-03-09,2026-11-16,"), std::string::npos) << rise.out;
  EXPECT_NE(rise.out.find(",2026-03-09,rise of 19.4 Mu,0\r\n"), std::string::npos) << rise.out;
  const std::string table = *readHostFile(scratch.path() / "t.txt");
  EXPECT_NE(table.find("since a rise of 19.4 Mu on 2026-03-09"), std::string::npos) << table;
  // A rise can stand in for a removal but says nothing about traffic, so no date for the next
  // survey can be worked out.
  EXPECT_NE(table.find("none: traffic is not recorded by 2026-11-16"), std::string::npos) << table;

  // With --rise 0 no jump starts a cycle. The line then runs through six surveys from 2025-07-14,
  // across the jump, where the first run used three.
  const testing::ProgramResult off =
      testing::runMusurvey(scratch.path(), "",
                           {"history", "surveys", "--as-of", "2026-12-01", "--rise", "0", "--trend",
                            "-", "-o", "t0.txt"});
  ASSERT_EQ(off.status, 0) << off.err;
  // The whole six at once, no cycle, as before the log existed: the line across the removal.
  EXPECT_NE(off.out.find(",first,6,2025-07-14,2026-11-16,"), std::string::npos) << off.out;
  // Empty fields where the cycle's date and reason would stand.
  EXPECT_NE(off.out.find(",,,0\r\n"), std::string::npos) << off.out;
}

// --runway picks a runway as the surveys are grouped: without case and blanks around it.
TEST(HistoryLog, RunwayIsMatchedWithoutCaseAndBlanks) {
  testing::ScratchDirectory scratch;
  // Blanks on both sides and a tab behind: they have to find the same eight surveys as the plain
  // "09".
  for (const char* runway : {"09", " 09 ", "09\t"}) {
    const testing::ProgramResult result = testing::runMusurvey(
        scratch.path(), "",
        {"history", examples.string(), "--as-of", "2026-12-01", "--runway", runway});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("LAKESIDE REGIONAL, runway 09: 8 surveys"), std::string::npos)
        << "[" << runway << "]";
  }
  const testing::ProgramResult other =
      testing::runMusurvey(scratch.path(), "", {"history", examples.string(), "--runway", "27"});
  // A runway without surveys gives a sentence in the output in place of an empty table.
  EXPECT_NE(other.out.find("No survey matches."), std::string::npos) << other.out;
}

// --log and --runway take one value each time: the folders after them are still read as surveys.
TEST(HistoryLog, LogAndRunwayTakeOneValueAndLeaveTheFoldersAfterThem) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* traffic;  // the next-survey line the log gives, or none without traffic
  };
  testing::ScratchDirectory scratch;
  copySurveys(scratch.path() / "surveys", "");
  writeHostFile(scratch.path() / "traffic.csv",
                logHeader + "LAKESIDE REGIONAL,09,2024-12-01,traffic,,,45,\r\n");
  // Were --log to take more than one value, "surveys" would be read as a log. In the second case
  // both folders hold the same eight files, and identical files count once, so the total stays 8
  // and not 16. At 45 landings a day the next survey is 3 months after the newest, 2026-11-16,
  // hence 2027-02-16. The last case has no log and so no date.
  const Case cases[] = {
      {"--log before the folder",
       {"history", "--log", "traffic.csv", "surveys", "--as-of", "2026-12-01"},
       "  next survey     2027-02-16 (45 landings a day: a survey every 3 months)"},
      {"--log between two folders",
       {"history", examples.string(), "--log", "traffic.csv", "surveys", "--as-of", "2026-12-01"},
       "  next survey     2027-02-16 (45 landings a day: a survey every 3 months)"},
      {"--runway before the folder",
       {"history", "--runway", "09", "surveys", "--as-of", "2026-12-01"},
       "  next survey     none: traffic is not recorded by 2026-11-16"},
  };
  for (const Case& c : cases) {
    const testing::ProgramResult result = testing::runMusurvey(scratch.path(), "", c.arguments);
    EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
    // No message at all: a folder taken for a log, or a log taken for a survey, would show up
    // here.
    EXPECT_EQ(result.err, "") << c.what;
    EXPECT_NE(result.out.find("LAKESIDE REGIONAL, runway 09: 8 surveys"), std::string::npos)
        << c.what << ": " << result.out;
    EXPECT_EQ(lineWith(result.out, "next survey"), c.traffic) << c.what;
  }
}

// Every date that an output names, as the numbers of its days, where the output is text.
std::vector<std::string> isoDates(const std::string& text) {
  // Static, so that the pattern is built once and not for each output searched.
  static const std::regex date(R"((\d{4})-(\d{2})-(\d{2}))");
  std::vector<std::string> dates;
  // The iterator walks over `text` itself without copying it, which is fine as the caller's string
  // lasts until this function returns.
  for (auto match = std::sregex_iterator(text.begin(), text.end(), date);
       match != std::sregex_iterator(); ++match) {
    dates.push_back(match->str());
  }
  return dates;
}

// The shipped example, as of 2026-12-01: the first and last thirds fall since the removal and
// reach the planning level within weeks; the removal is overdue by traffic; no output names a
// date more than 5 years after 2026-12-01.
TEST(HistoryLog, TheShippedExampleSaysWhatIsDueAndNothingBeyondFiveYears) {
  testing::ScratchDirectory scratch;
  const testing::ProgramResult result = testing::runMusurvey(
      scratch.path(), "",
      {"history", examples.string(), "--as-of", "2026-12-01", "-o", "history.txt", "--csv",
       "surveys.csv", "--trend", "trend.csv", "--status", "status.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string text = *readHostFile(scratch.path() / "history.txt");
  // The other test with these surveys shows margins of 1.5 and 1.7 Mu on 2026-11-16. At a loss of
  // nearly 20 Mu a year they last about 4 weeks, which is why both thirds reach the level in
  // December 2026.
  for (const char* third : {"first third  3 surveys 2026-03-09..2026-11-16  -19.91 Mu/year",
                            "last third   3 surveys 2026-03-09..2026-11-16  -19.62 Mu/year"}) {
    const std::size_t at = text.find(third);
    ASSERT_NE(at, std::string::npos) << third << "\n" << text;
    // The search is limited to the 300 characters from the third's own line, so that the wording
    // of a distant part of the table does not satisfy it.
    const std::string after = text.substr(at, 300);
    EXPECT_NE(after.find("since the rubber removal of 2026-02-02"), std::string::npos) << after;
    EXPECT_NE(after.find("reaches the planning level about 2026-12-"), std::string::npos) << after;
  }
  EXPECT_EQ(lineWith(text, "rubber removal"),
            "  rubber removal  2026-08-02 by traffic, 45 landings a day (6 months after "
            "2026-02-02)");
  // Six months after 2026-02-02 is 2026-08-02, and from there to 2026-12-01 is 121 days.
  EXPECT_EQ(lineWith(text, "overdue"), "  overdue         121 days");

  const testing::ProgramResult drawn = testing::runMusurvey(
      scratch.path(), "",
      {"history", examples.string(), "--as-of", "2026-12-01", "-o", "history.pdf"});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  const testing::ProgramResult page = testing::runMusurvey(
      scratch.path(), "",
      {"history", examples.string(), "--as-of", "2026-12-01", "-o", "history.html"});
  ASSERT_EQ(page.status, 0) << page.err;
  // The dates in a PDF cannot be searched in its raw bytes, so its first page is turned into text;
  // at(0) throws if there is no page.
  const std::string pdfText =
      testing::pdfLayoutPages(*readHostFile(scratch.path() / "history.pdf")).at(0);
  EXPECT_NE(pdfText.find("Status as of 2026-12-01"), std::string::npos) << pdfText;
  for (const char* output :
       {"history.txt", "surveys.csv", "trend.csv", "status.csv", "history.html"}) {
    for (const std::string& date : isoDates(*readHostFile(scratch.path() / output))) {
      // Compared as strings: with four digits for the year and two each for month and day, the
      // order of the text is the order of the dates.
      EXPECT_LE(date, "2031-12-01") << output;
    }
  }
  for (const std::string& date : isoDates(pdfText)) EXPECT_LE(date, "2031-12-01") << "PDF";
}

}  // namespace
}  // namespace musurvey

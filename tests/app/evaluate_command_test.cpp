// musurvey evaluate: the interactive program's reports come back byte for byte from their survey
// files, bad survey files get their problem and status and no output, and the outputs go where
// the options say.
#include "app/evaluate_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "errors/error_numbers.h"
#include "platform/device_table.h"
#include "platform/host_devices.h"
#include "platform/scripted_terminal.h"
#include "support/fixed_clock.h"
#include "support/memory_devices.h"
#include "support/pdf_tools.h"
#include "support/program_run.h"
#include "survey/survey_columns.h"
#include "survey/survey_file.h"
#include "text/csv_records.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The command in-process, with `input` as standard input, reading HEADER from and writing its
// outputs to `devices`.
CommandRun evaluateWith(Devices& devices, const EvaluateOptions& options,
                        const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  FixedClock clock(CalendarDate{3, 7, 1996});
  CommandHost host{in, out, err, clock, devices};
  const int status = runEvaluateCommand(options, host);
  return {status, out.str(), err.str()};
}

// The same, writing its outputs to the host's files.
CommandRun evaluateIn(const fs::path& directory, const EvaluateOptions& options,
                      const std::string& input = "") {
  HostDevices devices(directory, defaultDeviceTable());
  return evaluateWith(devices, options, input);
}

// ---- The round trip: reports of the interactive program, evaluated again from their files.

// One data set as the operator types it, and the answers that type it.
struct TypedDataSet {
  std::string runway;
  std::string note;
  std::string speed;  // "F" or "S"
  std::string start;  // "" keeps 500
  bool single = true;
  std::vector<std::string> distances;
  std::vector<std::vector<std::string>> readings;  // per run, as typed

  std::string answers() const {
    std::string script =
        runway + "\n" + note + "\n" + speed + "\n" + start + "\n" + (single ? "S" : "M") + "\n";
    for (const std::string& distance : distances) script += distance + "\n";
    if (!single && distances.size() < 6) script += "\n";
    for (const auto& run : readings) {
      for (const std::string& reading : run) script += reading + "\n";
      if (run.size() < 48) script += "X\n";  // after the 48th the entry ends by itself
      script += "Y\n";
    }
    return script + "N\nD\n";  // no re-entry; to disk
  }
};

class SurveyGenerator {
 public:
  explicit SurveyGenerator(unsigned seed) : engine_(seed) {}

  TypedDataSet dataSet() {
    // Runway and note are taken as typed, blanks, commas and quotes included.
    static const char* const runways[] = {"09L", "27R", " 4 ", "", "18C", "09/27"};
    static const char* const notes[] = {"", "DRY", "WET, AFTER RAIN", "  22\u00b0C, CAF\u00c9",
                                        "SAY \"HI\""};
    static const char* const starts[] = {"", "0", "250", "1000", "-500", "12.5"};
    TypedDataSet set;
    set.runway = pick(runways);
    set.note = pick(notes);
    set.speed = chance(2) ? "F" : "S";
    set.start = pick(starts);
    set.single = chance(3);
    int runs = 1;
    if (!set.single) {
      static const char* const layouts[][6] = {
          {"10", "0"},
          {"5"},
          {"25", "10", "0", "15"},
          {"0", "5", "10", "15", "20", "25"},
          {"7.5", "30"},
          {"100", "0", "3"},
      };
      const auto& layout = layouts[next(std::size(layouts))];
      for (const char* d : layout) {
        if (d != nullptr) set.distances.push_back(d);
      }
      bool centerline = false;
      for (const std::string& d : set.distances) centerline = centerline || d == "0";
      runs = 2 * static_cast<int>(set.distances.size()) - (centerline ? 1 : 0);
    }
    const int longest = chance(4) ? 48 : 1 + next(20);
    for (int r = 0; r < runs; ++r) {
      // The first run has every reading; the others may stop early or have none at all.
      const int count = r == 0 ? longest : next(longest + 1);
      std::vector<std::string> run;
      for (int p = 0; p < count; ++p) run.push_back(reading());
      set.readings.push_back(run);
    }
    return set;
  }

 private:
  std::string reading() {
    switch (next(12)) {
      case 0:
        return "0";  // not obtained
      case 1:
        return std::to_string(100 + next(30));  // "%" on the report
      case 2:
        return std::to_string(-10 - next(8));  // "%" too
      case 3:
        return std::to_string(next(40)) + ".5";
      case 4:
        return "-3";
      default:
        return std::to_string(25 + next(41));
    }
  }
  int next(std::size_t below) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, below - 1)(engine_));
  }
  bool chance(int oneIn) { return next(static_cast<std::size_t>(oneIn)) == 0; }
  template <std::size_t N>
  const char* pick(const char* const (&from)[N]) {
    return from[next(N)];
  }
  std::mt19937 engine_;
};

struct Session {
  std::string airport;
  int device;
  std::string intervalCode;  // "A" 250, "B" 500
  CalendarDate date;
  std::vector<TypedDataSet> dataSets;
};

// The files the interactive program wrote for the session, in scripted mode on in-memory devices.
std::map<std::string, std::string> filesOf(const Session& s) {
  std::string answers =
      s.airport + "\n" + std::to_string(s.device) + "\n" + s.intervalCode + "\n1\nC:\\MUDATA\n\n";
  for (std::size_t i = 0; i < s.dataSets.size(); ++i) {
    answers += s.dataSets[i].answers() + (i + 1 < s.dataSets.size() ? "Y\n" : "N\n");
  }
  std::istringstream in(answers);
  std::ostringstream screens;
  ScriptedTerminal terminal(in, screens);
  testing::MemoryDevices devices;
  FixedClock clock(s.date);
  const auto lastScreen = [&] {
    const std::string all = screens.str();
    return all.substr(all.size() > 2200 ? all.size() - 2200 : 0);
  };
  try {
    EXPECT_EQ(runProgram(terminal, devices, clock, defaultCreditLines()), exitNormal)
        << lastScreen();
  } catch (const InputEnded&) {
    ADD_FAILURE() << "the answers ran out at\n" << lastScreen() << "\nanswers:\n" << answers;
  }
  return devices.files;
}

TEST(EvaluateRoundTrip, EveryReportComesBackFromItsSurveyFile) {
  static const char* const airports[] = {"KENNEDY INTERNATIONAL", "DULLES, \"INTL\"",
                                         "O'HARE \"NORTH\" FIELD", "A\u00c9ROPORT DE GEN\u00c8VE"};
  static const CalendarDate dates[] = {{12, 24, 2026}, {2, 29, 2024}, {1, 1, 2000}};
  const testing::ScratchDirectory noHeader;
  SurveyGenerator generator(20261224);
  int compared = 0;
  bool sawSingle = false;
  bool sawMultiple = false;
  for (int s = 0; s < 16; ++s) {
    Session session{airports[s % std::size(airports)],
                    1 + s % 8,
                    s % 2 == 0 ? "A" : "B",
                    dates[s % std::size(dates)],
                    {}};
    for (int d = 0; d < 4; ++d) session.dataSets.push_back(generator.dataSet());
    const auto files = filesOf(session);
    for (const auto& [name, bytes] : files) {
      if (!name.ends_with(".csv")) continue;
      const std::string reportName = name.substr(0, name.size() - 4);
      ASSERT_EQ(files.count(reportName), 1u) << name;
      SCOPED_TRACE(name + "\n" + bytes);
      const CommandRun run = evaluateIn(noHeader.path(), EvaluateOptions{{"-"}, "-", ""}, bytes);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, files.at(reportName));
      sawSingle = sawSingle || bytes.find(",S,1,,") != std::string::npos;
      sawMultiple = sawMultiple || bytes.find(",M,") != std::string::npos;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 16 * 4);  // every data set went to disk with its survey file
  EXPECT_TRUE(sawSingle && sawMultiple);
}

// The same through the built program: a scripted survey, then evaluate on its survey file, in
// one directory with its HEADER.
TEST(EvaluateRoundTrip, TheBuiltProgramEvaluatesItsOwnSurveyFile) {
  const testing::ScratchDirectory dir;
  const testing::ProgramResult survey =
      testing::runMusurvey(dir.path(),
                           "DULLES, \"INTL\"\n5\nA\n1\nC:\\MUDATA\n\n"
                           "09L\nDRY, 22\u00b0C\nS\n\nM\n10\n0\n\n"
                           "60\n50\n40\n100\nX\nY\n62\n0\n44\nX\nY\n70\n-12\nX\nY\nN\nD\nN\n");
  ASSERT_EQ(survey.status, 0) << survey.err;
  std::vector<fs::path> surveyFiles;
  for (const auto& entry : fs::directory_iterator(dir.path() / "MUDATA")) {
    if (entry.path().extension() == ".csv") surveyFiles.push_back(entry.path());
  }
  ASSERT_EQ(surveyFiles.size(), 1u);
  fs::path report = surveyFiles[0];
  report.replace_extension();
  const testing::ProgramResult evaluated =
      testing::runMusurvey(dir.path(), "", {"evaluate", surveyFiles[0].string()});
  EXPECT_EQ(evaluated.status, 0) << evaluated.err;
  EXPECT_EQ(evaluated.err, "");
  EXPECT_EQ(evaluated.out, contentOf(report));
  EXPECT_NE(evaluated.out.find("DULLES, \"INTL\""), std::string::npos);
}

// ---- Bad survey files: the problem with its file, line and column, status 65, no output.

// A survey file of two runs of eight 500-foot intervals, as rows of fields: line 1 the header,
// lines 2 to 9 run 1 (10'L), lines 10 to 17 run 2 (10'R).
struct SurveyRows {
  SurveyRows() {
    lines.emplace_back();
    for (const ColumnEntry& column : surveyColumns) lines.back().emplace_back(column.name);
    for (int run = 1; run <= 2; ++run) {
      for (int point = 1; point <= 8; ++point) {
        lines.push_back({"KENNEDY", "ML AVIATION MU-METER", "2", "FORTY", "500", "52", "42",
                         "2026-12-24", "09L", "DRY", "M", std::to_string(run),
                         run == 1 ? "10'L" : "10'R", std::to_string(point),
                         std::to_string(500 * point), std::to_string(500 * point + 500),
                         std::to_string(40 + point + run), "0", ""});
      }
    }
  }
  std::string& at(int line, std::string_view column) {
    const auto found = std::find(lines[0].begin(), lines[0].end(), column);
    if (found == lines[0].end()) throw std::invalid_argument(std::string(column));
    return lines.at(line - 1).at(static_cast<std::size_t>(found - lines[0].begin()));
  }
  // The column set to `value` on every row.
  void everywhere(std::string_view column, const std::string& value) {
    for (int line = 2; line <= static_cast<int>(lines.size()); ++line) at(line, column) = value;
  }
  void drop(std::string_view column) {
    const auto at = std::find(lines[0].begin(), lines[0].end(), column) - lines[0].begin();
    for (auto& fields : lines) fields.erase(fields.begin() + at);
  }
  std::string text() const {
    std::string out;
    for (const auto& fields : lines) {
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        csv::appendField(out, fields[i]);
      }
      out += "\r\n";
    }
    return out;
  }
  std::vector<std::vector<std::string>> lines;
};

// Evaluates the file in a directory of its own as "survey.csv", with both output files asked
// for, and checks that it fails with `problem` and writes nothing.
void expectRefused(const std::string& file, const std::string& problem) {
  SCOPED_TRACE(problem);
  const testing::ScratchDirectory dir;
  std::ofstream(dir.path() / "survey.csv", std::ios::binary) << file;
  const testing::ProgramResult result = testing::runMusurvey(
      dir.path(), "", {"evaluate", "--report", "r.txt", "--csv", "again.csv", "survey.csv"});
  EXPECT_EQ(result.status, exitDataError);
  EXPECT_EQ(result.err, "survey.csv" + problem + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(fs::exists(dir.path() / "r.txt"));
  EXPECT_FALSE(fs::exists(dir.path() / "again.csv"));
}

TEST(EvaluateBadInput, AFieldThatCannotBeEvaluatedIsNamedWithItsLineAndColumn) {
  struct Case {
    int line;  // 0: on every row
    const char* column;
    std::string value;
    std::string problem;
  };
  const Case cases[] = {
      {14, "reading", "5O", ":14: reading \"5O\" is not a number"},
      {3, "reading", "", ":3: reading \"\" is not a number"},
      {4, "reading", "1e999", ":4: reading \"1e999\" is out of range"},
      {5, "reading", "nan", ":5: reading \"nan\" is not a number"},
      {12, "location", "  ", ":12: location is empty; every run of a multiple-pass test needs one"},
      {11, "location", "C/L", ":11: location \"C/L\" differs from \"10'R\" for run 2 on line 10"},
      {9, "point", "49", ":9: point \"49\" is not a point number 1 to 48"},
      {2, "point", "0", ":2: point \"0\" is not a point number 1 to 48"},
      {6, "point", "2.5", ":6: point \"2.5\" is not a point number 1 to 48"},
      {10, "from_ft", "600", ":10: from_ft \"600\" differs from \"500\" for point 1 on line 2"},
      {17, "to_ft", "4000", ":17: to_ft \"4000\" differs from \"4500\" for point 8 on line 9"},
      {15, "run", "12", ":15: run \"12\" is not a run number 1 to 11"},
      {0, "device_number", "9", ":2: device_number \"9\" is not a device number 1 to 8"},
      {0, "interval_ft", "300", ":2: interval_ft \"300\" is not 250 or 500"},
      {0, "speed", "FAST", ":2: speed \"FAST\" is not FORTY or SIXTY"},
      {0, "test_type", "m", ":2: test_type \"m\" is not S or M"},
      {0, "test_type", "S", ":10: run \"2\" is not 1, the only run of a single-pass test"},
      {0, "date", "2026-02-29", ":2: date \"2026-02-29\" is not a date written YYYY-MM-DD"},
      {7, "runway", "27R", ":7: runway \"27R\" differs from \"09L\" on line 2"},
      {0, "note", "5 \u20ac",
       ":2: note \"5 \u20ac\" holds \"\u20ac\", which code page 437 does not have"},
      {0, "runway",
       "0\xff"
       "L",
       ":2: runway \"0?L\" is not UTF-8 text"},
      {0, "note", "TWO\nLINES", ":2: note \"TWO?LINES\" holds a line end"},
      // Control characters would reach the terminal, the report and the printer.
      {0, "runway", "09L\x1b[2J", ":2: runway \"09L?[2J\" holds a control character"},
      {0, "airport", "KENNEDY\x07", ":2: airport \"KENNEDY?\" holds a control character"},
      {0, "note", "DRY\tWIND", ":2: note \"DRY?WIND\" holds a control character"},
      {0, "note", "DRY\x7f", ":2: note \"DRY?\" holds a control character"},
      {3, "location", "10'L\u009b2J", ":3: location \"10'L?2J\" holds a control character"},
      {0, "runway", "09L\u263a", ":2: runway \"09L\u263a\" holds the sign of a control character"},
  };
  for (const Case& c : cases) {
    SurveyRows rows;
    if (c.line == 0) {
      rows.everywhere(c.column, c.value);
    } else {
      rows.at(c.line, c.column) = c.value;
    }
    expectRefused(rows.text(), c.problem);
  }
  // The file as made, for contrast, is evaluated, with code page 437's letters of 128 to 159
  // (no control characters) in its note.
  const testing::ScratchDirectory dir;
  SurveyRows made;
  made.everywhere("note", "\u00c7A VA \u00e9");
  std::ofstream(dir.path() / "survey.csv", std::ios::binary) << made.text();
  const testing::ProgramResult good =
      testing::runMusurvey(dir.path(), "", {"evaluate", "survey.csv"});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("RUNWAY 09L"), std::string::npos);
  EXPECT_NE(good.out.find("\r\n     \x80"
                          "A VA \x82\r\n"),
            std::string::npos);
}

TEST(EvaluateBadInput, AFileThatIsNoSurveyIsNamedWithItsLine) {
  struct Case {
    std::function<std::string(SurveyRows&)> file;
    std::string problem;
  };
  const Case cases[] = {
      {[](SurveyRows& r) {
         r.drop("reading");
         return r.text();
       },
       ":1: column \"reading\" is missing"},
      {[](SurveyRows& r) {
         r.at(1, "location") = "run";
         return r.text();
       },
       ":1: column \"run\" appears twice"},
      {[](SurveyRows& r) {
         r.at(4, "point") = "2";
         r.at(4, "from_ft") = "1000";
         r.at(4, "to_ft") = "1500";
         return r.text();
       },
       ":4: run 1 point 2 is given twice, first on line 3"},
      {[](SurveyRows& r) {
         r.lines.erase(r.lines.begin() + 1, r.lines.begin() + 9);  // run 1
         return r.text();
       },
       ": run 1 has no rows"},
      {[](SurveyRows& r) {
         r.lines.erase(r.lines.begin() + 16);  // point 8 of both runs, and a point 9
         r.lines.erase(r.lines.begin() + 8);
         return r.text() +
                "KENNEDY,ML AVIATION MU-METER,2,FORTY,500,52,42,2026-12-24,09L,DRY,M,2,10'R,9,"
                "4500,5000,50,0,\r\n";
       },
       ": point 8 has no row in any run"},
      {[](SurveyRows& r) {
         r.lines.at(4).pop_back();
         return r.text();
       },
       ":5: 18 fields where the header row has 19"},
      {[](SurveyRows& r) {
         r.lines.at(4).resize(1000019);  // counted, not kept
         return r.text();
       },
       ":5: 1000019 fields where the header row has 19"},
      {[](SurveyRows& r) {
         r.lines.at(4).resize(1);
         return r.text();
       },
       ":5: 1 field where the header row has 19"},
      {[](SurveyRows& r) {
         r.lines.at(0).resize(1001);
         return r.text();
       },
       ":1: more than 1000 columns"},
      {[](SurveyRows& r) {
         std::string text = r.text();
         const std::size_t line6 = text.find("\r\n", text.find(",1,10'L,4,"));
         return text.insert(line6 + 2, "\"");
       },
       ":6: a quoted field is not closed"},
      {[](SurveyRows&) { return std::string(); }, ": the file is empty"},
      {[](SurveyRows& r) {
         r.lines.resize(1);
         return r.text();
       },
       ":1: no rows follow the header row"},
  };
  for (const Case& c : cases) {
    SurveyRows rows;
    expectRefused(c.file(rows), c.problem);
  }
}

TEST(EvaluateBadInput, UnreadableFilesAndUsageErrors) {
  const testing::ScratchDirectory dir;
  fs::create_directory(dir.path() / "folder.csv");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"evaluate", "missing.csv"},
       exitNoInput,
       "missing.csv: cannot be read: No such file or directory\n"},
      {{"evaluate", "folder.csv"}, exitNoInput, "folder.csv: cannot be read: Is a directory\n"},
      // Endless input is not read into memory.
      {{"evaluate", "/dev/zero"},
       exitNoInput,
       "/dev/zero: cannot be read: more than 64 MiB, no survey file\n"},
      {{"evaluate"}, exitUsage, ""},
      {{"evaluate", "--report"}, exitUsage, ""},
  };
  for (const Case& c : cases) {
    const testing::ProgramResult result = testing::runMusurvey(dir.path(), "", c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments.back();
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err);
    }
    EXPECT_EQ(result.out, "");
  }
}

// The names of a folder's files, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// An output that is a survey file read, or another output, is refused whatever path spells it:
// status 2, and nothing is written (the survey file keeps its bytes). Names that only look alike
// (a link's "..", which leads elsewhere) are different files.
TEST(EvaluateBadInput, AnOutputThatIsAnInputUnderAnotherNameIsRefused) {
  const std::string evaluateOverlap =
      "the report, the survey file, the document and the files read must be different files";
  const std::string plotOverlap = "the file drawn into and the survey file must be different files";
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;  // empty: allowed
  };
  const Case cases[] = {
      {{"evaluate", "--report", "alias/victim.csv", "victim.csv"}, evaluateOverlap},
      {{"evaluate", "--report", "/proc/self/cwd/victim.csv", "victim.csv"}, evaluateOverlap},
      {{"evaluate", "--csv", "hard.csv", "victim.csv"}, evaluateOverlap},
      // The link leads into deep/sub, so its ".." is deep: a new file deep/victim.csv.
      {{"evaluate", "--report", "sublink/../victim.csv", "victim.csv"}, ""},
      {{"evaluate", "--report", "out/../victim.csv", "victim.csv"}, evaluateOverlap},
      {{"evaluate", "--report", "new.txt", "--csv", "alias/new.txt", "victim.csv"},
       evaluateOverlap},
      {{"evaluate", "--report", "new.txt", "--pdf", "/proc/self/cwd/new.txt", "victim.csv"},
       evaluateOverlap},
      {{"plot", "linked.svg", "-o", "alias/linked.svg"}, plotOverlap},
      {{"plot", "linked.svg", "-o", "/proc/self/cwd/linked.svg"}, plotOverlap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2] + " " + c.arguments[3]);
    const testing::ScratchDirectory dir;
    const std::string survey = SurveyRows().text();
    std::ofstream(dir.path() / "victim.csv", std::ios::binary) << survey;
    fs::create_hard_link(dir.path() / "victim.csv", dir.path() / "hard.csv");
    fs::create_hard_link(dir.path() / "victim.csv", dir.path() / "linked.svg");
    fs::create_directory_symlink(dir.path(), dir.path() / "alias");
    fs::create_directory(dir.path() / "out");
    fs::create_directories(dir.path() / "deep" / "sub");
    fs::create_directory_symlink(dir.path() / "deep" / "sub", dir.path() / "sublink");
    const std::vector<std::string> before = namesIn(dir.path());
    const testing::ProgramResult result = testing::runMusurvey(dir.path(), survey, c.arguments);
    EXPECT_EQ(contentOf(dir.path() / "victim.csv"), survey);
    if (c.problem.empty()) {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(contentOf(dir.path() / "deep" / "victim.csv").substr(0, 2), "  ");
      continue;
    }
    EXPECT_EQ(result.status, exitUsage);
    EXPECT_TRUE(result.err.starts_with("musurvey: " + c.problem + "\n")) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(namesIn(dir.path()), before);
  }
  // Standard input redirected from the survey file is that file.
  const testing::ScratchDirectory dir;
  const std::string survey = SurveyRows().text();
  std::ofstream(dir.path() / "victim.csv", std::ios::binary) << survey;
  for (const char* command : {"exec \"$0\" evaluate --report victim.csv - < victim.csv",
                              "exec \"$0\" plot - -o alias.svg < alias.svg"}) {
    SCOPED_TRACE(command);
    fs::remove(dir.path() / "alias.svg");
    fs::create_hard_link(dir.path() / "victim.csv", dir.path() / "alias.svg");
    const testing::ProgramResult result =
        testing::runProgram(dir.path(), "", "/bin/sh", {"-c", command, MUSURVEY_BINARY});
    EXPECT_EQ(result.status, exitUsage) << result.err;
    EXPECT_EQ(contentOf(dir.path() / "victim.csv"), survey);
  }
}

// A HEADER that is no regular file (here a FIFO that no one writes) is passed over, not waited for.
TEST(EvaluateBadInput, AHeaderThatIsNoFileIsPassedOver) {
  const testing::ScratchDirectory dir;
  ASSERT_EQ(::mkfifo((dir.path() / "HEADER").c_str(), 0600), 0);
  SurveyRows rows;
  rows.drop("airport");
  const testing::ProgramResult result =
      testing::runMusurvey(dir.path(), rows.text(), {"evaluate", "-"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("RUNWAY 09L"), std::string::npos);
}

// ---- Where the results go.

// A small survey file as the program writes it, and its report.
struct WrittenSurvey {
  WrittenSurvey() {
    SurveyRows rows;
    rows.at(5, "reading") = "30";
    text = rows.text();
    const testing::ScratchDirectory dir;
    const CommandRun run = evaluateIn(dir.path(), EvaluateOptions{{"-"}, "-", ""}, text);
    EXPECT_EQ(run.status, 0) << run.err;
    report = run.out;
  }
  std::string text;
  std::string report;
};

// At 250-foot intervals the first point has no 500-foot average of its own (the lead-in reading
// of 1000 would be averaged in): the evaluated survey file leaves it empty. A file written before,
// with that average filled in, reads as before and gives the same report.
TEST(EvaluateOutputs, TheFirstAverageAt250FeetIsEmptyAndOldFilesStillRead) {
  SurveyRows rows;
  rows.everywhere("interval_ft", "250");
  for (int line = 2; line <= 17; ++line) {
    const int point = (line - 2) % 8 + 1;
    rows.at(line, "from_ft") = std::to_string(250 * point + 250);
    rows.at(line, "to_ft") = std::to_string(250 * point + 500);
  }
  const testing::ScratchDirectory dir;
  const CommandRun fresh =
      evaluateIn(dir.path(), {{"-"}, (dir.path() / "r.txt").string(), "-"}, rows.text());
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  // Run 1 point 1 (reading 42) and point 2 (43, 42.5 with it), run 2 point 1 (43).
  EXPECT_NE(fresh.out.find(",10'L,1,500,750,42,,**\r\n"), std::string::npos) << fresh.out;
  EXPECT_NE(fresh.out.find(",10'L,2,750,1000,43,42.5,**\r\n"), std::string::npos) << fresh.out;
  EXPECT_NE(fresh.out.find(",10'R,1,500,750,43,,**\r\n"), std::string::npos) << fresh.out;
  const std::string report = contentOf(dir.path() / "r.txt");

  for (const char* earlier : {"521", "530", ""}) {
    SCOPED_TRACE(earlier);
    rows.at(2, "average") = earlier;
    rows.at(10, "average") = earlier;
    const CommandRun old = evaluateIn(dir.path(), {{"-"}, "-", ""}, rows.text());
    EXPECT_EQ(old.status, 0) << old.err;
    EXPECT_EQ(old.out, report);
  }
}

TEST(EvaluateOutputs, ReportAndSurveyFileGoWhereTheOptionsSay) {
  const WrittenSurvey survey;
  EXPECT_NE(survey.report.find("RUNWAY 09L"), std::string::npos);
  const testing::ScratchDirectory dir;
  const fs::path input = dir.path() / "in.csv";
  std::ofstream(input, std::ios::binary) << survey.text;

  const CommandRun toFiles = evaluateIn(
      dir.path(),
      {{input.string()}, (dir.path() / "r.txt").string(), (dir.path() / "e.csv").string()});
  EXPECT_EQ(toFiles.status, 0) << toFiles.err;
  EXPECT_EQ(toFiles.out + toFiles.err, "");
  EXPECT_EQ(contentOf(dir.path() / "r.txt"), survey.report);
  // The evaluated survey file holds the averages and flags, and evaluates to the same report.
  const std::string evaluated = contentOf(dir.path() / "e.csv");
  EXPECT_NE(evaluated.find(",10'L,4,2000,2500,30,30,!!\r\n"), std::string::npos) << evaluated;
  EXPECT_EQ(evaluateIn(dir.path(), {{"-"}, "-", ""}, evaluated).out, survey.report);

  const CommandRun surveyToOut =
      evaluateIn(dir.path(), {{input.string()}, (dir.path() / "r2.txt").string(), "-"});
  EXPECT_EQ(surveyToOut.out, evaluated);
  EXPECT_EQ(contentOf(dir.path() / "r2.txt"), survey.report);
  // Only what was asked for was written.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"e.csv", "in.csv", "r.txt", "r2.txt"}));
}

TEST(EvaluateOutputs, SeveralFilesOneAfterTheOtherAndAFailingOneLeftOut) {
  const WrittenSurvey survey;
  const testing::ScratchDirectory dir;
  SurveyRows other;
  other.everywhere("runway", "27R");
  std::ofstream(dir.path() / "a.csv", std::ios::binary) << survey.text;
  std::ofstream(dir.path() / "b.csv", std::ios::binary) << "device_number\r\n2\r\n";
  std::ofstream(dir.path() / "c.csv", std::ios::binary) << other.text();
  const std::string a = (dir.path() / "a.csv").string();
  const std::string b = (dir.path() / "b.csv").string();
  const std::string c = (dir.path() / "c.csv").string();

  const CommandRun toOut = evaluateIn(dir.path(), {{a, b, c}, "-", ""});
  EXPECT_EQ(toOut.status, exitDataError);
  EXPECT_EQ(toOut.err, b + ":1: column \"speed\" is missing\n");
  ASSERT_TRUE(toOut.out.starts_with(survey.report));
  EXPECT_NE(toOut.out.find("RUNWAY 27R", survey.report.size()), std::string::npos);

  const std::string reports = (dir.path() / "reports.txt").string();
  const CommandRun toFile = evaluateIn(dir.path(), {{a, b, c}, reports, ""});
  EXPECT_EQ(toFile.status, exitDataError);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(contentOf(reports), toOut.out);

  // The first failure gives the status.
  const CommandRun missingFirst =
      evaluateIn(dir.path(), {{(dir.path() / "none.csv").string(), b}, "-", ""});
  EXPECT_EQ(missingFirst.status, exitNoInput);
  // Nothing evaluated, nothing written.
  const CommandRun noneGood =
      evaluateIn(dir.path(), {{b}, (dir.path() / "empty.txt").string(), ""});
  EXPECT_EQ(noneGood.status, exitDataError);
  EXPECT_FALSE(fs::exists(dir.path() / "empty.txt"));
}

// Many files are evaluated at once on several threads: what each gives comes out exactly as if
// each were evaluated alone, one after the other, in the order they are named.
TEST(EvaluateOutputs, ManyFilesComeOutInTheirOrderAsEachAlone) {
  const testing::ScratchDirectory dir;
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) {
    const std::string name = (dir.path() / ("s" + std::to_string(i) + ".csv")).string();
    names.push_back(name);
    if (i % 7 == 3) continue;  // never written: cannot be read
    SurveyRows rows;
    rows.everywhere("runway", std::to_string(1 + i % 36) + "L");
    rows.at(2 + i % 16, "reading") = std::to_string(20 + i);
    if (i % 5 == 1) rows.drop("date");           // the report gets today's date
    if (i % 11 == 4) rows.at(3, "point") = "x";  // bad data, named with its line and column
    std::ofstream(name, std::ios::binary) << rows.text();
  }
  CommandRun alone{0, "", ""};
  for (const std::string& name : names) {
    const CommandRun one = evaluateIn(dir.path(), {{name}, "-", ""});
    if (alone.status == 0) alone.status = one.status;
    alone.out += one.out;
    alone.err += one.err;
  }
  ASSERT_EQ(alone.status, exitNoInput);  // s3.csv comes first of the failures
  ASSERT_NE(alone.err.find(":3: "), std::string::npos);

  const CommandRun together = evaluateIn(dir.path(), {names, "-", ""});
  EXPECT_EQ(together.status, alone.status);
  EXPECT_EQ(together.err, alone.err);
  EXPECT_EQ(together.out, alone.out);
  const std::string reports = (dir.path() / "reports.txt").string();
  const CommandRun toFile = evaluateIn(dir.path(), {names, reports, ""});
  EXPECT_EQ(toFile.err, alone.err);
  EXPECT_EQ(contentOf(reports), alone.out);

  // The list named over and over: more files than are evaluated together, block after block.
  std::vector<std::string> longList;
  CommandRun aloneOften{alone.status, "", ""};
  for (int round = 0; round < 20; ++round) {
    longList.insert(longList.end(), names.begin(), names.end());
    aloneOften.out += alone.out;
    aloneOften.err += alone.err;
  }
  const CommandRun often = evaluateIn(dir.path(), {longList, "-", ""});
  EXPECT_EQ(often.status, aloneOften.status);
  EXPECT_EQ(often.err, aloneOften.err);
  EXPECT_EQ(often.out, aloneOften.out);
}

// Standard input is read once, by the first "-": a "-" named again reads its end, an empty file.
TEST(EvaluateOutputs, StandardInputNamedTwiceIsReadByTheFirst) {
  const WrittenSurvey survey;
  const testing::ScratchDirectory dir;
  const CommandRun empty = evaluateIn(dir.path(), {{"-"}, "-", ""}, "");
  ASSERT_NE(empty.status, 0);
  const CommandRun twice = evaluateIn(dir.path(), {{"-", "-"}, "-", ""}, survey.text);
  EXPECT_EQ(twice.status, empty.status);
  EXPECT_EQ(twice.out, survey.report);
  EXPECT_EQ(twice.err, empty.err);
}

TEST(EvaluateOutputs, AirportFromHeaderAndTodayWhenTheFileGivesNone) {
  SurveyRows rows;
  rows.drop("airport");
  rows.drop("date");
  const std::string text = rows.text();
  const testing::ScratchDirectory dir;
  const EvaluateOptions fromStdin{{"-"}, "-", ""};

  const std::string noHeader = evaluateIn(dir.path(), fromStdin, text).out;
  EXPECT_TRUE(noHeader.starts_with("     03-07-1996\r\n\r\n" + std::string(45, ' ') + "\r\n"))
      << noHeader;
  EXPECT_FALSE(fs::exists(dir.path() / "HEADER"));  // never made by the command

  const std::string header =
      "1\r\nMIDWAY INTL\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n";
  std::ofstream(dir.path() / "HEADER", std::ios::binary) << header;
  const std::string configured = evaluateIn(dir.path(), fromStdin, text).out;
  EXPECT_NE(configured.find("\r\n" + std::string(39, ' ') + "MIDWAY INTL\r\n"), std::string::npos)
      << configured;
  EXPECT_EQ(contentOf(dir.path() / "HEADER"), header);

  std::ofstream(dir.path() / "HEADER", std::ios::binary) << "0\r\n";
  EXPECT_EQ(evaluateIn(dir.path(), fromStdin, text).out, noHeader);  // not confirmed: no airport
  // Not configured either: a control byte in one of its texts, or a device outside 1 to 8.
  for (const std::string unusable :
       {"1\r\nMIDWAY\x1b[2J\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n",
        "1\r\nMIDWAY INTL\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n\x1b\r\n",
        "1\r\nMIDWAY INTL\r\nML AVIATION MU-METER\r\n 9 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"}) {
    std::ofstream(dir.path() / "HEADER", std::ios::binary) << unusable;
    EXPECT_EQ(evaluateIn(dir.path(), fromStdin, text).out, noHeader);
  }

  // A file that gives the airport, even an empty one, keeps it.
  SurveyRows given;
  given.everywhere("airport", "");
  std::ofstream(dir.path() / "HEADER", std::ios::binary) << header;
  EXPECT_EQ(evaluateIn(dir.path(), fromStdin, given.text()).out.find("MIDWAY"), std::string::npos);
}

TEST(EvaluateOutputs, AnOutputThatCannotBeWrittenIsStatus73) {
  const WrittenSurvey survey;
  const testing::ScratchDirectory dir;
  const std::string report = (dir.path() / "no" / "r.txt").string();
  const CommandRun run = evaluateIn(dir.path(), {{"-"}, report, ""}, survey.text);
  EXPECT_EQ(run.status, exitCannotCreate);
  EXPECT_EQ(run.err, report + ": cannot be written: Path not found\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

TEST(EvaluateOutputs, AFailedWriteOfAnOutputIsStatus73AndLeavesNoFile) {
  const WrittenSurvey survey;
  const testing::ScratchDirectory dir;
  using testing::DeviceOperation;
  for (const DeviceOperation failing : {DeviceOperation::write, DeviceOperation::closeFile}) {
    SCOPED_TRACE(static_cast<int>(failing));
    testing::MemoryDevices devices;
    devices.failNext({failing, errnum::diskFull, "r.txt"});
    const CommandRun run = evaluateWith(devices, {{"-"}, "r.txt", ""}, survey.text);
    EXPECT_EQ(run.status, exitCannotCreate);
    EXPECT_EQ(run.err, "r.txt: cannot be written: Disk full\n");
    EXPECT_EQ(devices.failuresRaised(), 1);
    EXPECT_FALSE(devices.files.contains("r.txt"));
  }
}

// When one of several outputs cannot be written, the ones after it are not tried, and a line
// names those in place and those not: the operator knows what to write again.
TEST(EvaluateOutputs, AFailedOutputIsNamedWithTheOutputsWrittenAndNot) {
  struct Case {
    std::string command;  // the arguments after "evaluate", and any redirection
    std::string err;
    std::vector<std::string> files;  // what the folder then holds
  };
  const Case cases[] = {
      {"--report no/r.txt --csv e.csv --pdf d.pdf survey.csv",
       "no/r.txt: cannot be written: Path not found\n"
       "musurvey: written: none; not written: the report no/r.txt, the survey file e.csv, the "
       "document d.pdf\n",
       {"survey.csv"}},
      {"--report r.txt --csv no/e.csv --pdf d.pdf survey.csv",
       "no/e.csv: cannot be written: Path not found\n"
       "musurvey: written: the report r.txt; not written: the survey file no/e.csv, the "
       "document d.pdf\n",
       {"r.txt", "survey.csv"}},
      {"--report r.txt --csv e.csv --pdf no/d.pdf survey.csv",
       "no/d.pdf: cannot be written: Path not found\n"
       "musurvey: written: the report r.txt, the survey file e.csv; not written: the document "
       "no/d.pdf\n",
       {"e.csv", "r.txt", "survey.csv"}},
      {"--csv e.csv survey.csv > /dev/full",
       "(standard output): cannot be written\n"
       "musurvey: written: none; not written: the report (standard output), the survey file "
       "e.csv\n",
       {"survey.csv"}},
      {"--report r.txt --pdf-dir no survey.csv",
       "no/survey.pdf: cannot be written: Path not found\n"
       "musurvey: written: the report r.txt; not written: the document no/survey.pdf\n",
       {"r.txt", "survey.csv"}},
      // A single output needs no list: its own line says it.
      {"--report no/r.txt survey.csv",
       "no/r.txt: cannot be written: Path not found\n",
       {"survey.csv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const testing::ScratchDirectory dir;
    std::ofstream(dir.path() / "survey.csv", std::ios::binary) << SurveyRows().text();
    const testing::ProgramResult result = testing::runProgram(
        dir.path(), "", "/bin/sh", {"-c", "exec \"$0\" evaluate " + c.command, MUSURVEY_BINARY});
    EXPECT_EQ(result.status, exitCannotCreate);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(namesIn(dir.path()), c.files);
  }
}

// The document of evaluate --pdf is the one the interactive program put beside the report of the
// same readings, byte for byte.
TEST(EvaluateDocument, IsTheDocumentBesideTheInteractiveReport) {
  Session session{"O'HARE \"NORTH\" FIELD", 2, "A", {12, 24, 2026}, {}};
  SurveyGenerator generator(16);
  for (int d = 0; d < 2; ++d) session.dataSets.push_back(generator.dataSet());
  const auto files = filesOf(session);
  const testing::ScratchDirectory dir;
  const std::string report = (dir.path() / "r.txt").string();
  const std::string document = (dir.path() / "d.pdf").string();
  int compared = 0;
  for (const auto& [name, bytes] : files) {
    if (!name.ends_with(".csv")) continue;
    const std::string beside = name.substr(0, name.size() - 4) + ".pdf";
    ASSERT_EQ(files.count(beside), 1u) << name;
    const CommandRun run = evaluateIn(dir.path(), {{"-"}, report, "", document}, bytes);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contentOf(document) == files.at(beside)) << beside;
    // The same bytes to standard output.
    EXPECT_TRUE(evaluateIn(dir.path(), {{"-"}, report, "", "-"}, bytes).out == files.at(beside));
    ++compared;
  }
  EXPECT_EQ(compared, 2);
}

// The walkthrough's survey through the program and its document module: the first page states
// what the evaluation found, the readings of 100 and -12 named, not passed over as the lowest
// average.
TEST(EvaluateDocument, TheFirstPageStatesWhatTheEvaluationFound) {
  const testing::ScratchDirectory dir;
  const testing::ProgramResult run =
      testing::runMusurvey(dir.path(), "",
                           {"evaluate", "--report", "r.txt", "--pdf", "d.pdf",
                            std::string(MUSURVEY_SOURCE_DIR) + "/doc/example-survey.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page =
      testing::pdfTextInBox(contentOf(dir.path() / "d.pdf"), 1, 0, 0, 2000, 2000);
  for (const char* text :
       {"KENNEDY INTERNATIONAL, runway 09L, 12-22-2026", "Date 12-22-2026 (2026-12-22)",
        "10'L 1,500 ft immediate corrective action (!!) from 1000 to 2500 ft",
        "C/L 1,000 ft corrective action (**) from 1000 to 2000 ft",
        "10'R 1,000 ft corrective action (**) from 1500 to 2500 ft",
        "Readings outside 0 to 99 (2) C/L 100 at 2000 to 2500 ft 10'R -12 at 2000 to 2500 ft",
        "First third 61.0 Mu, 9.0 above the maintenance-planning level",
        "Lowest average -12 Mu over 500 ft, 10'R from 2000 to 2500 ft, from a reading outside 0 "
        "to 99",
        "Surveyed by", "Checked by"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  }
}

// Several survey files in one command, each with its document in the folder of --pdf-dir, named
// after it: the document that --pdf gives for that file alone.
TEST(EvaluateDocument, EachSurveyFileGetsItsOwnDocumentInTheFolder) {
  const testing::ScratchDirectory dir;
  fs::create_directories(dir.path() / "in" / "east");
  fs::create_directory(dir.path() / "docs");
  const std::vector<std::pair<std::string, std::string>> surveys = {
      {"in/09L.csv", "09L"}, {"in/east/27R.csv", "27R"}, {"in/04.survey.csv", "04"}};
  std::vector<std::string> arguments = {"evaluate", "--report", "r.txt", "--pdf-dir", "docs"};
  for (const auto& [name, runway] : surveys) {
    SurveyRows rows;
    rows.everywhere("runway", runway);
    std::ofstream(dir.path() / name, std::ios::binary) << rows.text();
    arguments.push_back(name);
  }
  const testing::ProgramResult run = testing::runMusurvey(dir.path(), "", arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(namesIn(dir.path() / "docs"),
            (std::vector<std::string>{"04.survey.pdf", "09L.pdf", "27R.pdf"}));
  std::string reports;
  for (const auto& [name, runway] : surveys) {
    SCOPED_TRACE(name);
    const std::string document =
        contentOf(dir.path() / "docs" / fs::path(name).filename().replace_extension(".pdf"));
    const testing::ProgramResult alone = testing::runMusurvey(
        dir.path(), "", {"evaluate", "--report", "r1.txt", "--pdf", "d1.pdf", name});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_TRUE(document == contentOf(dir.path() / "d1.pdf"));
    const std::vector<std::string> pages = testing::pdfLayoutPages(document);
    ASSERT_GE(pages.size(), 2U);
    EXPECT_NE(pages[1].find("RUNWAY " + runway), std::string::npos) << pages[1];
    reports += contentOf(dir.path() / "r1.txt");
  }
  // The report holds the three reports, one after the other, as without documents.
  EXPECT_EQ(contentOf(dir.path() / "r.txt"), reports);
}

}  // namespace
}  // namespace musurvey

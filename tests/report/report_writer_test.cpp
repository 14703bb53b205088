#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "errors/error_numbers.h"
#include "errors/step_trap.h"
#include "report/printer_channel.h"
#include "support/fatal_of.h"
#include "support/golden.h"
#include "support/memory_devices.h"
#include "support/report_data.h"
#include "support/session_fixture.h"

namespace musurvey {
namespace {

using testing::SessionFixture;
using Op = testing::DeviceOperation;

// The disk variant written to a file of the session's devices, as the disk output does.
std::string diskReport(SessionFixture& f) {
  OutputFile& file = f.devices.openForWriting("REPORT");
  writeReport(f.trap, {f.session.settings, f.session.data, f.clock.today()}, file,
              ReportVariant::disk);
  f.devices.closeFile(file);
  return f.devices.files.at("REPORT");
}

// The printer variant sent to the printer of the session's devices.
std::string printedReport(SessionFixture& f) {
  PrinterChannel channel(f.devices.openPrinter("lpt1:"));
  writeReport(f.trap, {f.session.settings, f.session.data, f.clock.today()}, channel,
              ReportVariant::printer);
  f.devices.closePrinter();
  return f.devices.printed;
}

struct GoldenCase {
  const char* file;
  std::function<void(Session&)> fill;
  ReportVariant variant;
};

TEST(ReportGolden, BothVariantsOfBothSurveysMatchByteForByte) {
  const GoldenCase cases[] = {
      {"report/golden/single_run_disk.golden", testing::fillSingleRunSurvey, ReportVariant::disk},
      {"report/golden/single_run_printer.golden", testing::fillSingleRunSurvey,
       ReportVariant::printer},
      {"report/golden/eleven_runs_disk.golden", testing::fillElevenRunSurvey, ReportVariant::disk},
      {"report/golden/eleven_runs_printer.golden", testing::fillElevenRunSurvey,
       ReportVariant::printer},
  };
  for (const GoldenCase& c : cases) {
    SessionFixture f;
    c.fill(f.session);
    const std::string actual = c.variant == ReportVariant::disk ? diskReport(f) : printedReport(f);
    EXPECT_EQ(actual, testing::goldenBytes(c.file, actual)) << c.file;
  }
}

// The rows and heading built here from the column rules alone: five blanks, 22 characters of
// distances, then seven characters per run with the reading in the first two.
TEST(ReportLayout, RowsFollowTheColumnRules) {
  SessionFixture f;
  testing::fillElevenRunSurvey(f.session);
  const std::string report = diskReport(f);

  std::string labels(22, ' ');
  for (const char* label :
       {"30'L", "25'L", "20'L", "15'L", "10'L", " C/L", "10'R", "15'R", "20'R", "25'R", "30'R"}) {
    labels += std::string(label) + "   ";
  }
  EXPECT_NE(report.find("\r\n" + labels + "\r\n\r\n\r\n     10000 - 10250    "), std::string::npos);

  // The farthest interval first; the row of 9500 to 9750 last, before the legend.
  const std::string firstRow = "     10000 - 10250    " + std::string("50     ") + "%100     " +
                               "50     50     50     " + "%-12**   " +
                               "50     50     50     50     " + " 9!!   " + "\r\n\r";
  const std::string lastRow =
      "      9500 -  9750    52     48     41*    39**   60     62     58     44     40*    "
      "35!!   30!!   \r\n\r";
  const std::size_t first = report.find(firstRow);
  const std::size_t last = report.find(lastRow + "          !! - Below minimum value");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  EXPECT_LT(first, last);
  EXPECT_EQ(lastRow.size() - 3, 22u + 7u * 11u);  // 99 characters without its line end
  EXPECT_EQ(firstRow.size() - 3, 99u + 2u + 2u);  // two fields widened by two each
}

TEST(ReportLayout, ThreeRunRowOfTheWorkedExample) {
  SessionFixture f;
  TestDataSet& data = f.session.data;
  data.testType = TestType::multiple;
  data.runCount = 3;
  data.maxPointCount = 1;
  data.intervalStart[1] = 500;
  data.intervalEnd[1] = 1000;
  data.reading[1][1] = 45;
  data.reading[2][1] = 38;
  data.flag[2][1] = Flag::corrective;
  EXPECT_NE(diskReport(f).find("\r\n       500 -  1000    45     38**    0     \r\n\r"
                               "          !! - "),
            std::string::npos);
}

TEST(ReportLayout, EmptyNamesAndNoRunsStillWriteTheirLines) {
  SessionFixture f;
  f.session.data.testType = TestType::multiple;  // a multiple-pass test with no runs and no points
  const std::string report = diskReport(f);
  const std::string expected =
      "     03-07-1996\r\n"
      "\r\n" +
      std::string(45, ' ') + "\r\n" +  // an empty airport name starts in column 46
      "\r\n"
      "                                        RUNWAY \r\n"
      "\r\n"
      "\r\n" +
      std::string(39, ' ') + " MU READINGS\r\n" +  // (81 - 0) / 2 = 40.5 gives column 40
      "\r\n"
      "                           FRICTION EVALUATION FOR  MPH DATA\r\n"
      "\r\n"
      "     \r\n"
      "\r\n"
      "     Distance from\r\n"
      "     Threshold (ft)\r\n" +
      std::string(22, ' ') + "\r\n\r\n\r\n" +
      "          !! - Below minimum value - Immediate corrective action required.\r\n"
      "          ** - Below minimum value - Corrective action required.\r\n"
      "          *  - Marginal - Close monitoring required.\r\n"
      "          0  - Reading not obtained.\r\n";
  EXPECT_EQ(report, expected);
}

// Where the report fails decides the statement number that the fatal-error report shows.
TEST(ReportStatements, AFatalFailureNamesTheStepOfEachVariant) {
  struct Case {
    const char* text;  // the failure comes at the first byte of this text
    int printer;
    int disk;
  };
  const Case cases[] = {
      {"     03-07", 6900, 7680},
      {"MIDWAY", 6930, 7710},
      {"RUNWAY", 6950, 7730},
      {"ML AVIATION", 6990, 7770},
      {" MU READINGS", 6990, 7770},
      {"FRICTION", 7010, 7790},
      {"AFTER RAIN", 7030, 7810},
      {"     Threshold", 7060, 7840},
      {"Single Test Run", 7080, 7860},
      {" 1500 -  2000", 7190, 7970},
      {"38**", 7210, 7990},
      {"!! - Below", 7260, 8040},
      {"** - Below", 7270, 8050},
      {"*  - Marginal", 7280, 8060},
      {"0  - Reading", 7290, 8070},
  };
  SessionFixture reference;
  testing::fillSingleRunSurvey(reference.session);
  const std::string printed = printedReport(reference);
  const std::string disk = diskReport(reference);
  for (const Case& c : cases) {
    {
      SessionFixture f;
      testing::fillSingleRunSurvey(f.session);
      const std::size_t at = printed.find(c.text);
      ASSERT_NE(at, std::string::npos) << c.text;
      // A device timeout has no recovery.
      f.devices.failNext(
          {.operation = Op::printerSend, .errorNumber = errnum::deviceTimeout, .fromByte = at});
      PrinterChannel channel(f.devices.openPrinter("lpt1:"));
      const auto fatal = testing::fatalOf([&] {
        writeReport(f.trap, {f.session.settings, f.session.data, f.clock.today()}, channel,
                    ReportVariant::printer);
      });
      ASSERT_TRUE(fatal) << "no failure at " << c.text;
      EXPECT_EQ(fatal->errorNumber, 24);
      EXPECT_EQ(fatal->statement, c.printer) << c.text;
    }
    {
      SessionFixture f;
      testing::fillSingleRunSurvey(f.session);
      const std::size_t at = disk.find(c.text);
      ASSERT_NE(at, std::string::npos) << c.text;
      f.devices.failNext({.operation = Op::write, .errorNumber = errnum::diskFull, .fromByte = at});
      OutputFile& file = f.devices.openForWriting("REPORT");
      const auto fatal = testing::fatalOf([&] {
        writeReport(f.trap, {f.session.settings, f.session.data, f.clock.today()}, file,
                    ReportVariant::disk);
      });
      ASSERT_TRUE(fatal) << "no failure at " << c.text;
      EXPECT_EQ(fatal->errorNumber, 61);
      EXPECT_EQ(fatal->statement, c.disk) << c.text;
    }
  }
}

TEST(ReportStatements, TheLeadingLineAndTheFormFeedBelongToThePrinterOnly) {
  SessionFixture reference;
  testing::fillSingleRunSurvey(reference.session);
  const std::string printed = printedReport(reference);
  ASSERT_EQ(printed.substr(0, 2), "\r\n");
  ASSERT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  const std::pair<std::size_t, int> cases[] = {{0, 6890}, {printed.size() - 3, 7300}};
  for (auto [at, statement] : cases) {
    SessionFixture f;
    testing::fillSingleRunSurvey(f.session);
    f.devices.failNext(
        {.operation = Op::printerSend, .errorNumber = errnum::deviceTimeout, .fromByte = at});
    PrinterChannel channel(f.devices.openPrinter("lpt1:"));
    const auto fatal = testing::fatalOf([&] {
      writeReport(f.trap, {f.session.settings, f.session.data, f.clock.today()}, channel,
                  ReportVariant::printer);
    });
    ASSERT_TRUE(fatal);
    EXPECT_EQ(fatal->statement, statement);
  }
}

// Paper running out in the middle of a row: the prompt, RETURN, and the row's distances are sent
// again as one text; the report goes on from there.
TEST(ReportRepeat, OutOfPaperSendsTheInterruptedStepAgain) {
  SessionFixture reference;
  testing::fillSingleRunSurvey(reference.session);
  const std::string clean = printedReport(reference);
  const std::size_t stepStart = clean.find(" 1500 -  2000    ");
  ASSERT_NE(stepStart, std::string::npos);

  SessionFixture f("\n");
  testing::fillSingleRunSurvey(f.session);
  f.session.console.moveCursor(5, 1);
  f.devices.failNext(
      {.operation = Op::printerSend, .errorNumber = errnum::outOfPaper, .fromByte = stepStart + 7});
  PrinterChannel channel(f.devices.openPrinter("lpt1:"));
  writeReport(f.trap, {f.session.settings, f.session.data, f.clock.today()}, channel,
              ReportVariant::printer);

  EXPECT_EQ(f.devices.failuresRaised(), 1);
  EXPECT_EQ(f.devices.printed, clean);
  EXPECT_EQ(f.row(5), "PRINTER IS OUT OF PAPER");
  EXPECT_EQ(f.row(6), "");
  EXPECT_EQ(f.row(7), "STRIKE 'ENTER' AFTER CHECKING PRINTER");
}

// A disk that is not ready in the middle of a step whose first texts are already written: after
// the prompt the step is written again, and the file holds it once.
TEST(ReportRepeat, AFileHoldsARepeatedStepOnce) {
  SessionFixture reference;
  testing::fillSingleRunSurvey(reference.session);
  const std::string clean = diskReport(reference);
  // Each the first byte of a text that follows another one of its step.
  for (const char* text : {"03-07-1996", "09L", " MU READINGS", " MPH DATA", "AFTER RAIN",
                           "\r\n\r\n     Distance from", "\r\n          ** - Below"}) {
    SessionFixture f("\n");
    testing::fillSingleRunSurvey(f.session);
    const std::size_t at = clean.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    f.devices.failNext(
        {.operation = Op::write, .errorNumber = errnum::diskNotReady, .fromByte = at});
    EXPECT_EQ(diskReport(f), clean) << "failed at " << ::testing::PrintToString(text);
    EXPECT_EQ(f.devices.failuresRaised(), 1) << text;
  }
}

}  // namespace
}  // namespace musurvey

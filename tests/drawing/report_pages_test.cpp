#include "drawing/report_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace musurvey {
namespace {

constexpr double advance = 0.6;  // of DejaVu Sans Mono, 1233/2048 of the size, rounded

std::vector<std::string> report(int lineCount, int columns) {
  std::vector<std::string> lines(static_cast<std::size_t>(lineCount), "");
  lines.front() = std::string(static_cast<std::size_t>(columns), 'x');
  return lines;
}

TEST(ReportPageSetting, TheLongestLineFitsTheWidthWhole) {
  // Letter: 540 by 720 points inside the half-inch margins.
  const ReportPageSetting widest = reportPageSetting(report(20, 300), letterPaper, advance);
  EXPECT_DOUBLE_EQ(widest.fontSize, 540 / (300 * advance));
  // A short report is set no larger than 10 points, as if it were 80 columns wide.
  EXPECT_DOUBLE_EQ(reportPageSetting(report(20, 30), letterPaper, advance).fontSize, 10);
  EXPECT_DOUBLE_EQ(reportPageSetting(report(20, 99), a4Paper, advance).fontSize,
                   (a4Paper.width - 72) / (99 * advance));
}

TEST(ReportPageSetting, TheLargestReportStaysOnOnePageAndALongerTextRunsOn) {
  // 11 runs of 48 intervals: 71 lines of up to 99 characters.
  const ReportPageSetting largest = reportPageSetting(report(71, 99), letterPaper, advance);
  EXPECT_NEAR(largest.fontSize, 720 / (71 * 1.15), 1e-9);
  EXPECT_GE(largest.linesPerPage, 71);
  // Lines that one page could hold only below 8 points go on to further pages at 10 points.
  const ReportPageSetting longer = reportPageSetting(report(200, 80), letterPaper, advance);
  EXPECT_DOUBLE_EQ(longer.fontSize, 10);
  EXPECT_EQ(longer.linesPerPage, 62);  // 720 / 11.5
}

}  // namespace
}  // namespace musurvey

/*
 * Checks the text made from a list of saved outputs: one line per entry, worded by its kind, with
 * control bytes made harmless for the terminal.
 */
#include "app/saved_work_lines.h"

#include <gtest/gtest.h>

namespace musurvey {
namespace {

TEST(SavedWorkLines, OneLinePerFileAndPrintedReportInTheirOrder) {
  using Kind = SavedOutput::Kind;
  // Printed reports stand first and last, so sorting or grouping by kind would fail the test; only
  // they fill the third field, which follows the port name.
  const std::vector<SavedOutput> saved = {
      {Kind::printedReport, "LPT1:", "the CUPS queue office"},
      {Kind::report, "/srv/survey/MUDATA/12262601.09L", ""},
      {Kind::surveyFile, "/srv/survey/MUDATA/12262601.09L.csv", ""},
      {Kind::surveyDocument, "/srv/survey/MUDATA/12262601.09L.pdf", ""},
      // A path from a DEVICES line may hold any byte: none of them acts on the terminal.
      {Kind::printedReport, "LPT2:", "the file /tmp/a\x1b[2Jb\x7f"},
  };
  // ESC and DEL each become one "?", while the printable "[2Jb" between them stays.
  EXPECT_EQ(savedWorkLines(saved),
            (std::vector<std::string>{
                "musurvey: printed the report on LPT1: the CUPS queue office",
                "musurvey: saved the report /srv/survey/MUDATA/12262601.09L",
                "musurvey: saved the survey file /srv/survey/MUDATA/12262601.09L.csv",
                "musurvey: saved the survey document /srv/survey/MUDATA/12262601.09L.pdf",
                "musurvey: printed the report on LPT2: the file /tmp/a?[2Jb?",
            }));
  EXPECT_TRUE(savedWorkLines({}).empty());
}

}  // namespace
}  // namespace musurvey

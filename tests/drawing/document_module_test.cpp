// The document module as the program loads it draws through its table what the drawing code
// linked directly draws, and its failures come back as problems.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "documents/documents.h"
#include "drawing/profile_files.h"
#include "platform/font_files.h"
#include "support/document_module_fixtures.h"
#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

using testing::documentProblemOf;

// An SVG file without the numbers cairo gives its surfaces, which count on across the process.
std::string withoutSurfaceNumbers(const std::string& svg) {
  static const std::regex number("surface[0-9]+");
  return std::regex_replace(svg, number, "surface");
}

// What the module draws is what the drawing code draws, and its failures come back as problems.
TEST(DocumentModule, TheModuleDrawsWhatTheDrawingCodeDraws) {
  const DocumentModule& module = loadDocumentModule({testing::builtModuleFolder()});
  SessionSettings settings;
  settings.airportName = "KENNEDY";
  settings.deviceName = "ML AVIATION MU-METER";
  TestDataSet data;
  data.runway = "09L";
  data.runCount = 1;
  data.maxPointCount = 2;
  for (int p = 1; p <= 2; ++p) {
    data.intervalStart[p] = 500.0f * static_cast<float>(p);
    data.intervalEnd[p] = data.intervalStart[p] + 500;
  }
  const EvaluatedSurvey survey{settings, data, "03-07-1996"};
  const DocumentFontFiles files = locateDocumentFonts(hostFontDirectories());
  const Drawn drawn = module.profileChart(ChartFormat::svg, survey, letterPaper, files);
  EXPECT_EQ(drawn.problem, "");
  ASSERT_NE(drawn.bytes.find("<svg"), std::string::npos);
  EXPECT_EQ(withoutSurfaceNumbers(drawn.bytes),
            withoutSurfaceNumbers(
                profileChartFile(ChartFormat::svg, survey, letterPaper, DocumentFonts(files))));

  const testing::ScratchDirectory scratch;
  testing::writeHostFile(scratch.path() / "broken.ttf", "no font\n");
  const DocumentFontFiles broken{(scratch.path() / "broken.ttf").string(), files.sans};
  const Drawn refused = module.profileChart(ChartFormat::svg, survey, letterPaper, broken);
  EXPECT_EQ(refused.bytes, "");
  EXPECT_EQ(refused.problem, "the font file " + (scratch.path() / "broken.ttf").string() +
                                 " cannot be read as a font");
  EXPECT_EQ(documentProblemOf([&] { profileChart(ChartFormat::svg, survey, letterPaper, broken); }),
            refused.problem);
}

}  // namespace
}  // namespace musurvey

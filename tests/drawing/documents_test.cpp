// The document module as the program loads it: found in its folders, refused when it is missing,
// not a module or of another build, and drawing through its table what the drawing code linked
// directly draws.
#include "documents/documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "documents/document_error.h"
#include "drawing/profile_files.h"
#include "platform/font_files.h"
#include "platform/shared_module.h"
#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;

// The module of the build tree, beside the program.
const fs::path builtModuleFolder = fs::path(MUSURVEY_BINARY).parent_path();

// An SVG file without the numbers cairo gives its surfaces, which count on across the process.
std::string withoutSurfaceNumbers(const std::string& svg) {
  // Static, so the pattern is compiled on the first call only. With it "surface5" and "surface12"
  // both become "surface".
  static const std::regex number("surface[0-9]+");
  return std::regex_replace(svg, number, "surface");
}

// Runs the step and hands back the message of the DocumentError it throws, or an empty text when
// it finishes. An exception of another type passes through and fails the test that called it.
std::string problemOf(const auto& step) {
  try {
    step();
  } catch (const DocumentError& failure) {
    return failure.what();
  }
  return "";
}

// Neither folder is created under the scratch directory, so the search fails in both. The message
// has to list them in the order they were given, and loading has to fail with the same words as
// locating.
TEST(DocumentModule, AMissingModuleIsNamedWithTheFoldersSearched) {
  const testing::ScratchDirectory scratch;
  const std::vector<fs::path> folders{scratch.path() / "bin", scratch.path() / "lib"};
  const std::string expected =
      "the document module musurvey-documents.so (Debian package "
      "musurvey) is not in " +
      folders[0].string() + " or " + folders[1].string();
  EXPECT_EQ(problemOf([&] { locateDocumentModule(folders); }), expected);
  EXPECT_EQ(problemOf([&] { loadDocumentModule(folders); }), expected);
}

TEST(DocumentModule, TheFirstFolderThatHoldsItIsTaken) {
  const testing::ScratchDirectory scratch;
  // An empty file is enough here, because the file is only located and not loaded. Its folder
  // comes last in the list, so the built module has to win by its position, after the folder
  // "none" that does not exist has been passed over.
  testing::writeHostFile(scratch.path() / documentModuleFileName, "");
  EXPECT_EQ(locateDocumentModule({scratch.path() / "none", builtModuleFolder, scratch.path()}),
            builtModuleFolder / documentModuleFileName);
}

TEST(DocumentModule, AFileThatIsNoModuleIsRefusedWithWhatTheLoaderSays) {
  const testing::ScratchDirectory scratch;
  // The file is there under the right name, so locating it succeeds and the refusal comes from
  // loading it. Only the start of the message is compared, since the rest is the loader's own
  // wording.
  testing::writeHostFile(scratch.path() / documentModuleFileName, "not a shared library\n");
  const std::string problem = problemOf([&] { loadDocumentModule({scratch.path()}); });
  EXPECT_TRUE(problem.starts_with("the document module " +
                                  (scratch.path() / documentModuleFileName).string()))
      << problem;
}

// Calls the module's entry directly instead of through loadDocumentModule, so that the test can
// choose the version, identity and table size it passes.
TEST(DocumentModule, AModuleOfAnotherBuildGivesNoTable) {
  std::string problem;
  const fs::path file = builtModuleFolder / documentModuleFileName;
  void* entry = sharedModuleEntry(file, documentModuleEntryName, problem);
  ASSERT_NE(entry, nullptr) << problem;
  const auto* identity =
      static_cast<const char*>(sharedModuleEntry(file, documentModuleIdentityName, problem));
  ASSERT_NE(identity, nullptr) << problem;
  ASSERT_EQ(std::string(identity).size(), 64u);  // a SHA-256 digest in hexadecimal
  const auto table = reinterpret_cast<DocumentModuleEntry>(entry);
  // The matching call comes first: it shows that each nullptr below is due to the one argument
  // that differs.
  EXPECT_NE(table(MUSURVEY_VERSION, identity, sizeof(DocumentModule)), nullptr);
  EXPECT_EQ(table("0.0.0", identity, sizeof(DocumentModule)), nullptr);
  std::string another(identity);
  // A leading '0' becomes '1' and any other digit becomes '0', so the identity always differs
  // while its length stays 64. The size check above ensures that there is a first character to
  // change.
  another[0] = another[0] == '0' ? '1' : '0';
  EXPECT_EQ(table(MUSURVEY_VERSION, another.c_str(), sizeof(DocumentModule)), nullptr);
  // The size of a table with room for one more pointer.
  EXPECT_EQ(table(MUSURVEY_VERSION, identity, sizeof(DocumentModule) + sizeof(void*)), nullptr);
}

// What the module draws is what the drawing code draws, and its failures come back as problems.
TEST(DocumentModule, TheModuleDrawsWhatTheDrawingCodeDraws) {
  const DocumentModule& module = loadDocumentModule({builtModuleFolder});
  SessionSettings settings;
  settings.airportName = "KENNEDY";
  settings.deviceName = "ML AVIATION MU-METER";
  TestDataSet data;
  data.runway = "09L";
  data.runCount = 1;
  data.maxPointCount = 2;
  // Points count from 1: the intervals run from 500 to 1000 and from 1000 to 1500.
  for (int p = 1; p <= 2; ++p) {
    data.intervalStart[p] = 500.0f * static_cast<float>(p);
    data.intervalEnd[p] = data.intervalStart[p] + 500;
  }
  const EvaluatedSurvey survey{settings, data, "03-07-1996"};
  const DocumentFontFiles files = locateDocumentFonts(hostFontDirectories());
  const Drawn drawn = module.profileChart(ChartFormat::svg, survey, letterPaper, files);
  EXPECT_EQ(drawn.problem, "");
  // Without this check, two empty results would pass the comparison below as equal.
  ASSERT_NE(drawn.bytes.find("<svg"), std::string::npos);
  EXPECT_EQ(withoutSurfaceNumbers(drawn.bytes),
            withoutSurfaceNumbers(
                profileChartFile(ChartFormat::svg, survey, letterPaper, DocumentFonts(files))));

  const testing::ScratchDirectory scratch;
  testing::writeHostFile(scratch.path() / "broken.ttf", "no font\n");
  // Only the first font is broken, so the problem has to name that file and not the usable second
  // one.
  const DocumentFontFiles broken{(scratch.path() / "broken.ttf").string(), files.sans};
  const Drawn refused = module.profileChart(ChartFormat::svg, survey, letterPaper, broken);
  EXPECT_EQ(refused.bytes, "");
  EXPECT_EQ(refused.problem, "the font file " + (scratch.path() / "broken.ttf").string() +
                                 " cannot be read as a font");
  // The directly linked function throws where the module's table returns the problem in its
  // result; both have to give the same text.
  EXPECT_EQ(problemOf([&] { profileChart(ChartFormat::svg, survey, letterPaper, broken); }),
            refused.problem);
}

}  // namespace
}  // namespace musurvey

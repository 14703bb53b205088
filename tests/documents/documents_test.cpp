// The document module as the program loads it: found in its folders, refused when it is missing,
// not a module or of another build.
#include "documents/documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/shared_module.h"
#include "support/document_module_fixtures.h"
#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;

// The folder with the module that the build made. Tests that need a module that loads take it from
// here, and the others put a file of the same name into a scratch folder.
const fs::path builtModuleFolder = testing::builtModuleFolder();
using testing::documentProblemOf;

TEST(DocumentModule, AMissingModuleIsNamedWithTheFoldersSearched) {
  const testing::ScratchDirectory scratch;
  // The test only composes these two paths and creates neither folder, so a search must pass over
  // folders that do not exist and still name them in order.
  const std::vector<fs::path> folders{scratch.path() / "bin", scratch.path() / "lib"};
  const std::string expected =
      "the document module musurvey-documents.so (Debian package "
      "musurvey) is not in " +
      folders[0].string() + " or " + folders[1].string();
  EXPECT_EQ(documentProblemOf([&] { locateDocumentModule(folders); }), expected);
  EXPECT_EQ(documentProblemOf([&] { loadDocumentModule(folders); }), expected);
}

TEST(DocumentModule, TheFirstFolderThatHoldsItIsTaken) {
  const testing::ScratchDirectory scratch;
  testing::writeHostFile(scratch.path() / documentModuleFileName, "");
  // The first folder has no module and is passed over; the last one holds a file of the right
  // name, which must lose to the built module before it.
  EXPECT_EQ(locateDocumentModule({scratch.path() / "none", builtModuleFolder, scratch.path()}),
            builtModuleFolder / documentModuleFileName);
}

TEST(DocumentModule, AFileThatIsNoModuleIsRefusedWithWhatTheLoaderSays) {
  const testing::ScratchDirectory scratch;
  testing::writeHostFile(scratch.path() / documentModuleFileName, "not a shared library\n");
  const std::string problem = documentProblemOf([&] { loadDocumentModule({scratch.path()}); });
  // Only the start of the message is compared, because the rest is the wording of the system's
  // loader.
  EXPECT_TRUE(problem.starts_with("the document module " +
                                  (scratch.path() / documentModuleFileName).string()))
      << problem;
}

TEST(DocumentModule, AModuleOfAnotherBuildGivesNoTable) {
  std::string problem;
  const fs::path file = builtModuleFolder / documentModuleFileName;
  void* entry = sharedModuleEntry(file, documentModuleEntryName, problem);
  // These checks are assertions because the code below reads the identity and calls the entry,
  // which a null pointer would crash.
  ASSERT_NE(entry, nullptr) << problem;
  const auto* identity =
      static_cast<const char*>(sharedModuleEntry(file, documentModuleIdentityName, problem));
  ASSERT_NE(identity, nullptr) << problem;
  ASSERT_EQ(std::string(identity).size(), 64u);  // a SHA-256 digest in hexadecimal
  const auto table = reinterpret_cast<DocumentModuleEntry>(entry);
  // The matching version, identity and table size give a table. Each call after it changes just
  // one of the three, so each is shown to be enough for a refusal by itself.
  EXPECT_NE(table(MUSURVEY_VERSION, identity, sizeof(DocumentModule)), nullptr);
  EXPECT_EQ(table("0.0.0", identity, sizeof(DocumentModule)), nullptr);
  std::string another(identity);
  // Swapping the first digit for a different one keeps the length at 64, so the refusal must come
  // from the content.
  another[0] = another[0] == '0' ? '1' : '0';
  EXPECT_EQ(table(MUSURVEY_VERSION, another.c_str(), sizeof(DocumentModule)), nullptr);
  EXPECT_EQ(table(MUSURVEY_VERSION, identity, sizeof(DocumentModule) + sizeof(void*)), nullptr);
}

}  // namespace
}  // namespace musurvey

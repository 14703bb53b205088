#include "app/credits_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/program_run.h"

namespace musurvey {
namespace {

class CreditsFile : public ::testing::Test {
 protected:
  std::filesystem::path directory(const std::string& name, const char* credits) {
    const auto path = scratch_.path() / name;
    std::filesystem::create_directory(path);
    if (credits != nullptr) std::ofstream(path / "credits.txt", std::ios::binary) << credits;
    return path;
  }

  testing::ScratchDirectory scratch_;
};

TEST_F(CreditsFile, BesideTheProgramFirstThenInstalledThenBuiltIn) {
  const auto beside = directory("bin", "Beside the program.\r\n");
  const auto installed = directory("share", "Installed.\n");
  const auto bare = directory("bare", nullptr);

  EXPECT_EQ(readCreditsFile(beside, installed)[0], "   Beside the program.");
  EXPECT_EQ(readCreditsFile(bare, installed)[0], "   Installed.");
  EXPECT_EQ(readCreditsFile({}, installed)[0], "   Installed.");
  EXPECT_EQ(readCreditsFile(bare, scratch_.path() / "missing"), defaultCreditLines());
  EXPECT_EQ(readCreditsFile({}, {}), defaultCreditLines());
}

// The file that ships holds the built-in lines, so a missing file changes nothing on the screen.
TEST_F(CreditsFile, TheShippedFileHoldsTheBuiltInLines) {
  const std::filesystem::path shipped = std::filesystem::path(MUSURVEY_SOURCE_DIR) / "config";
  EXPECT_EQ(readCreditsFile(shipped, scratch_.path() / "missing"), defaultCreditLines());
}

}  // namespace
}  // namespace musurvey

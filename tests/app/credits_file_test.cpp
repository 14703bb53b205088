#include "app/credits_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <utility>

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

// The order main gives: the edited file of the configuration directory, the one beside the
// program, the shipped one, the built-in lines.
TEST_F(CreditsFile, TheFirstDirectoryHoldingOneWinsElseTheBuiltInLines) {
  const auto edited = directory("etc", "Edited by the airport.\n");
  const auto beside = directory("bin", "Beside the program.\r\n");
  const auto shipped = directory("share", "Shipped.\n");
  const auto bare = directory("bare", nullptr);
  const auto missing = scratch_.path() / "missing";

  EXPECT_EQ(readCreditsFile({edited, beside, shipped})[0], "   Edited by the airport.");
  EXPECT_EQ(readCreditsFile({missing, beside, shipped})[0], "   Beside the program.");
  EXPECT_EQ(readCreditsFile({missing, bare, shipped})[0], "   Shipped.");
  EXPECT_EQ(readCreditsFile({{}, {}, shipped})[0], "   Shipped.");
  EXPECT_EQ(readCreditsFile({missing, bare, missing}), defaultCreditLines());
  EXPECT_EQ(readCreditsFile({{}, {}, {}}), defaultCreditLines());
}

TEST(ConfigurationDirectory, EtcForTheSystemPrefixElseBesideThePrefix) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr", "/etc/musurvey"},
      {"/usr/", "/etc/musurvey"},
      {"/usr/local", "/usr/local/etc/musurvey"},
      {"/opt/musurvey", "/opt/musurvey/etc/musurvey"},
      {"/home/op/.local", "/home/op/.local/etc/musurvey"},
  };
  for (const auto& [prefix, expected] : cases) {
    EXPECT_EQ(configurationDirectory(prefix), std::filesystem::path(expected)) << prefix;
  }
}

// The file that ships holds the built-in lines, so a missing file changes nothing on the screen.
TEST_F(CreditsFile, TheShippedFileHoldsTheBuiltInLines) {
  const std::filesystem::path shipped = std::filesystem::path(MUSURVEY_SOURCE_DIR) / "config";
  EXPECT_EQ(readCreditsFile({shipped, scratch_.path() / "missing"}), defaultCreditLines());
}

// A credits file that is a FIFO (which would hang the start), a link to a device or a file far
// too large is passed over for the next one.
TEST_F(CreditsFile, OneThatIsNoTextFileIsPassedOver) {
  const auto installed = directory("share", "Installed.\n");
  const auto fifo = directory("fifo", nullptr);
  ASSERT_EQ(::mkfifo((fifo / "credits.txt").c_str(), 0644), 0);
  const auto zero = directory("zero", nullptr);
  std::filesystem::create_symlink("/dev/zero", zero / "credits.txt");
  const auto large = directory("large", "Large.\n");
  std::filesystem::resize_file(large / "credits.txt", largestCreditsFile + 1);
  for (const auto& beside : {fifo, zero, large}) {
    EXPECT_EQ(readCreditsFile({beside, installed})[0], "   Installed.") << beside;
  }
}

}  // namespace
}  // namespace musurvey

#include "platform/host_paper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;

// The papersize file is read only as a small regular file: a FIFO in its place once hung the save
// of every document (nothing writes to it), a device flooded it.
TEST(HostPaper, OnlyASmallRegularPapersizeFileIsRead) {
  testing::ScratchDirectory scratch;
  const fs::path dir = scratch.path();
  testing::writeHostFile(dir / "papersize", "a4\n");
  testing::writeHostFile(dir / "large", std::string(5000, 'a'));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");

  EXPECT_EQ(readHostPaperFacts((dir / "papersize").string()).papersizeFile, "a4\n");
  for (const char* name : {"large", "fifo", "folder", "missing"}) {
    EXPECT_EQ(readHostPaperFacts((dir / name).string()).papersizeFile, std::nullopt) << name;
  }
  EXPECT_EQ(readHostPaperFacts("/dev/zero").papersizeFile, std::nullopt);
}

}  // namespace
}  // namespace musurvey

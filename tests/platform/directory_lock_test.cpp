#include "platform/directory_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/program_run.h"

namespace musurvey {
namespace {

using Outcome = DirectoryLock::Outcome;

TEST(DirectoryLock, OneHolderAtATimeAndTheFileStays) {
  testing::ScratchDirectory scratch;
  const std::string path = (scratch.path() / "MUSURVEY.LCK").string();
  std::optional<DirectoryLock> first(std::in_place);
  EXPECT_EQ(first->take(path), Outcome::taken);
  DirectoryLock second;
  EXPECT_EQ(second.take(path), Outcome::heldElsewhere);
  first.reset();
  EXPECT_EQ(second.take(path), Outcome::taken);
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST(DirectoryLock, ADirectoryThatIsNotThereHoldsNoLock) {
  testing::ScratchDirectory scratch;
  DirectoryLock lock;
  EXPECT_EQ(lock.take((scratch.path() / "GONE" / "MUSURVEY.LCK").string()), Outcome::unavailable);
}

}  // namespace
}  // namespace musurvey

#include "platform/directory_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

using Outcome = DirectoryLock::Outcome;

TEST(DirectoryLock, OneHolderAtATimeAndNothingIsMadeInTheDirectory) {
  testing::ScratchDirectory scratch;
  const std::string path = scratch.path().string();
  // Held in an optional so that the test can destroy the holder while `second` lives on.
  std::optional<DirectoryLock> first(std::in_place);
  EXPECT_EQ(first->take(path), Outcome::taken);
  DirectoryLock second;
  EXPECT_EQ(second.take(path), Outcome::heldElsewhere);
  // Another spelling of the same directory is the same lock.
  EXPECT_EQ(second.take((scratch.path() / ".").string()), Outcome::heldElsewhere);
  // Destroying the holder frees the lock, and an object refused before can try again.
  first.reset();
  EXPECT_EQ(second.take(path), Outcome::taken);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST(DirectoryLock, WhatIsNoDirectoryHoldsNoLock) {
  testing::ScratchDirectory scratch;
  const std::filesystem::path file = scratch.path() / "HEADER";
  testing::writeHostFile(file, "0\r\n");
  DirectoryLock lock;
  EXPECT_EQ(lock.take((scratch.path() / "GONE").string()), Outcome::unavailable);
  EXPECT_EQ(lock.take(file.string()), Outcome::unavailable);
}

// The lock file that stands in where the directory itself cannot be locked: one holder at a time,
// and a name deleted or replaced under the holder never lets two hold it.
TEST(DirectoryLock, TheLockFileHoldsOnlyWhileItsNameLeadsToTheFileLocked) {
  testing::ScratchDirectory scratch;
  const std::string path = scratch.path().string();
  const std::filesystem::path name = scratch.path() / lockFileName;
  DirectoryLock first;
  ASSERT_EQ(first.takeByLockFile(path), Outcome::taken);
  DirectoryLock second;
  EXPECT_EQ(second.takeByLockFile(path), Outcome::heldElsewhere);
  EXPECT_TRUE(first.stillHeld());

  // Deleted: the holder takes it again, and a newcomer is still kept out.
  std::filesystem::remove(name);
  EXPECT_TRUE(first.stillHeld());
  EXPECT_EQ(second.takeByLockFile(path), Outcome::heldElsewhere);

  // Replaced, and taken by another before the holder looks: only the other holds it then.
  std::filesystem::remove(name);
  testing::writeHostFile(name, "");
  ASSERT_EQ(second.takeByLockFile(path), Outcome::taken);
  EXPECT_FALSE(first.stillHeld());
  EXPECT_TRUE(second.stillHeld());

  // A link under the name is never followed: nobody holds the lock through it.
  DirectoryLock third;
  testing::ScratchDirectory other;
  const std::filesystem::path target = other.path() / "elsewhere";
  testing::writeHostFile(target, "");
  const std::string linked = other.path().string() + "/linked";
  std::filesystem::create_directory(linked);
  std::filesystem::create_symlink(target, std::filesystem::path(linked) / lockFileName);
  EXPECT_EQ(third.takeByLockFile(linked), Outcome::unavailable);
}

}  // namespace
}  // namespace musurvey

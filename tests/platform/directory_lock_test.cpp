/*
 * Checks that a directory has one lock holder at a time, even among DirectoryLock objects of one
 * process, and that a path that is no directory is told apart from one held elsewhere.
 */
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

}  // namespace
}  // namespace musurvey

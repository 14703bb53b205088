#include "platform/held_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

using namespace std::chrono_literals;

// Two holders in one process stand for two programs: the lock belongs to the open file, not to
// the process.
TEST(HeldFileTest, ASecondHolderWaitsUntilTheFirstLetsGo) {
  testing::ScratchDirectory scratch;
  const std::string counter = (scratch.path() / "03079600.").string();
  HeldFile first;
  HeldFile second;
  EXPECT_EQ(first.take(counter, 0ms), HeldFile::Outcome::missing);
  testing::writeHostFile(counter, " 2 \r\n");
  EXPECT_EQ(first.take(counter, 0ms), HeldFile::Outcome::held);
  EXPECT_EQ(first.path(), counter);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(second.take(counter, 100ms), HeldFile::Outcome::heldTooLong);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 100ms);
  first.release();
  EXPECT_EQ(second.take(counter, 0ms), HeldFile::Outcome::held);
}

// The holder puts a new counter in place by renaming it over the old one and lets go: the program
// that waited meanwhile (on the old file, the one the name led to when it began) then holds the
// new file, so that a third one waits for it in turn.
TEST(HeldFileTest, TheFileHeldIsTheOneUnderTheName) {
  testing::ScratchDirectory scratch;
  const std::filesystem::path counter = scratch.path() / "03079600.";
  testing::writeHostFile(counter, " 2 \r\n");
  HeldFile first;
  ASSERT_EQ(first.take(counter.string(), 0ms), HeldFile::Outcome::held);
  HeldFile second;
  std::thread waiting(
      [&] { EXPECT_EQ(second.take(counter.string(), 5s), HeldFile::Outcome::held); });
  std::this_thread::sleep_for(100ms);
  testing::writeHostFile(scratch.path() / "new", " 3 \r\n");
  std::filesystem::rename(scratch.path() / "new", counter);
  first.release();
  waiting.join();
  HeldFile third;
  EXPECT_EQ(third.take(counter.string(), 0ms), HeldFile::Outcome::heldTooLong);
  second.release();
  EXPECT_EQ(third.take(counter.string(), 0ms), HeldFile::Outcome::held);
}

}  // namespace
}  // namespace musurvey

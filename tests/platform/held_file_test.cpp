#include "platform/held_file.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

using namespace std::chrono_literals;

// Waits until the watch of `events` (an inotify descriptor) has seen `count` opens; false when
// `limit` passes first.
bool waitForOpens(int events, int count, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int seen = 0;
  alignas(inotify_event) char buffer[4096];
  while (seen < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{events, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    const ssize_t length = ::read(events, buffer, sizeof buffer);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      seen += (event->mask & IN_OPEN) != 0;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return true;
}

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
  // The second holder opens the file at each try: its second open of the old file shows that it
  // found the file held once and is waiting (a fixed pause would only hope so).
  const int opens = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(opens, 0);
  ASSERT_GE(::inotify_add_watch(opens, counter.c_str(), IN_OPEN), 0);
  HeldFile second;
  std::thread waiting(
      [&] { EXPECT_EQ(second.take(counter.string(), 30s), HeldFile::Outcome::held); });
  EXPECT_TRUE(waitForOpens(opens, 2, 30s));
  ::close(opens);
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

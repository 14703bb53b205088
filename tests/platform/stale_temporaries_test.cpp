/*
 * Checks how leftover temporary files are recognised by name and removed from a folder. A
 * temporary is named after its target, followed by .tmp- and six letters or digits;
 * temporaryTarget gives the target back, or an empty string for any other name. removeTemporaries
 * deletes a file only if its name has that form, the caller's predicate accepts the target and the
 * file is old enough.
 */
#include "platform/stale_temporaries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

namespace fs = std::filesystem;
using testing::namesIn;
using testing::writeHostFile;

// The suffix is matched exactly: five or seven characters, a dash among them or capital TMP give
// no target. The target may itself end in a dot, as 12219300. does.
TEST(StaleTemporaries, TheTargetOfATemporaryName) {
  const std::pair<const char*, const char*> cases[] = {
      {"HEADER.tmp-a1B2c3", "HEADER"},
      {"12219301.09L.tmp-ZZZZZZ", "12219301.09L"},
      {"12219300..tmp-000000", "12219300."},
      {".tmp-a1B2c3", ""},  // no target
      {"HEADER.tmp-a1B2c", ""},
      {"HEADER.tmp-a1B2c34", ""},
      {"HEADER.tmp-a1B2c-", ""},
      {"HEADER.TMP-a1B2c3", ""},
      {"HEADER", ""},
  };
  for (const auto& [name, target] : cases) EXPECT_EQ(temporaryTarget(name), target) << name;
}

// Negative seconds put the time stamp in the future. utime follows symbolic links, so ageing a
// link would change its target instead.
void age(const fs::path& path, std::time_t seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const utimbuf times{then, then};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(StaleTemporaries, OnlyTemporaryFilesOfAcceptedTargetsOldEnoughAreRemoved) {
  testing::ScratchDirectory scratch;
  const fs::path dir = scratch.path();
  const char* names[] = {
      "HEADER.tmp-OLD001", "HEADER.tmp-new001", "HEADER.tmp-fut001", "REPORT.tmp-OLD002", "HEADER",
      "HEADER.tmp-OLD0",   "NOTES.txt"};
  for (const char* name : names) writeHostFile(dir / name, "x");
  // Fixed ages on both sides of the limits, none of them the second the test runs in: a file
  // time stamp may be finer than the clock and fall in the clock's next second.
  age(dir / "HEADER.tmp-new001", 3600);
  age(dir / "HEADER.tmp-fut001", -3600);
  // A directory and a link with well-formed temporary names must both survive, whatever the age
  // limit.
  fs::create_directory(dir / "HEADER.tmp-DIR001");
  fs::create_symlink("HEADER", dir / "HEADER.tmp-LNK001");
  for (const char* name : {"HEADER.tmp-OLD001", "REPORT.tmp-OLD002", "HEADER", "HEADER.tmp-OLD0",
                           "NOTES.txt", "HEADER.tmp-DIR001"}) {
    age(dir / name, 2 * 24 * 3600);
  }
  // Only HEADER.tmp-OLD001 meets every condition: REPORT is refused by the predicate, and the
  // files stamped an hour ago or an hour ahead are not old enough.
  removeTemporaries(
      dir.string(), [](std::string_view target) { return target == "HEADER"; }, staleTemporaryAge);
  EXPECT_EQ(namesIn(dir),
            (std::vector<std::string>{"HEADER", "HEADER.tmp-DIR001", "HEADER.tmp-LNK001",
                                      "HEADER.tmp-OLD0", "HEADER.tmp-fut001", "HEADER.tmp-new001",
                                      "NOTES.txt", "REPORT.tmp-OLD002"}));
  // With every target accepted and a limit of zero, even the file stamped an hour ahead goes. What
  // remains is kept for its name or its kind.
  removeTemporaries(
      dir.string(), [](std::string_view) { return true; }, std::chrono::seconds(0));
  EXPECT_EQ(namesIn(dir),
            (std::vector<std::string>{"HEADER", "HEADER.tmp-DIR001", "HEADER.tmp-LNK001",
                                      "HEADER.tmp-OLD0", "NOTES.txt"}));
  // A missing folder is no error; an exception here would fail the test.
  removeTemporaries((dir / "MISSING").string(), [](std::string_view) { return true; },
                    std::chrono::seconds(0));
}

}  // namespace
}  // namespace musurvey

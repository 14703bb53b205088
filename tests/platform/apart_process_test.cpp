#include "platform/apart_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace musurvey {
namespace {

using namespace std::chrono_literals;

struct ApartCase {
  const char* what;
  std::function<ApartOutcome()> work;
  std::string bytes;
  std::string problem;
  bool cutShort;
};

// Whatever the work does in its process, this one goes on and hears what became of it.
TEST(RunApart, TheOutcomeOrHowTheWorkEndedComesBack) {
  const std::string large(20 * 1024 * 1024 + 7, 'x');  // many times what a pipe holds
  const std::vector<ApartCase> cases = {
      {"bytes",
       [] {
         return ApartOutcome{"%PDF-1.5 ...", "", false};
       },
       "%PDF-1.5 ...", "", false},
      {"no bytes at all", [] { return ApartOutcome{}; }, "", "", false},
      {"bytes larger than a pipe",
       [&] {
         return ApartOutcome{large, "", false};
       },
       large, "", false},
      {"a problem of its own",
       [] {
         return ApartOutcome{"", "the font cannot be read", false};
       },
       "", "the font cannot be read", false},
      {"an exception", []() -> ApartOutcome { throw std::runtime_error("out of memory"); }, "",
       "out of memory", false},
      {"a bus error",
       []() -> ApartOutcome {
         std::raise(SIGBUS);
         return {"never", "", false};
       },
       "", "it ended by signal 7 (SIGBUS)", true},
      {"an exit of its own", []() -> ApartOutcome { ::_exit(3); }, "",
       "it ended with status 3 and no result", true},
  };
  for (const ApartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ApartOutcome outcome = runApart(c.work, 60s);
    EXPECT_EQ(outcome.bytes.size(), c.bytes.size());
    EXPECT_TRUE(outcome.bytes == c.bytes);
    EXPECT_EQ(outcome.problem, c.problem);
    EXPECT_EQ(outcome.cutShort, c.cutShort);
  }
}

TEST(RunApart, WorkThatDoesNotEndIsEndedAtTheLimit) {
  const auto start = std::chrono::steady_clock::now();
  const ApartOutcome outcome = runApart(
      []() -> ApartOutcome {
        for (;;) ::pause();
      },
      1s);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  EXPECT_EQ(outcome.problem, "it took longer than 1 second");
  EXPECT_TRUE(outcome.cutShort);
}

}  // namespace
}  // namespace musurvey

#include "platform/apart_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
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

// Whether the process is gone, or dead and waiting to be reaped by whoever adopted it.
bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t end = line.rfind(')');
  return end == std::string::npos || line.substr(end + 2, 1) == "Z";
}

// The work's process ends with the one that started it, also when that one is killed: it would
// otherwise hold, for nobody, what it inherited (the directory's lock).
TEST(RunApart, TheWorkEndsWithTheProcessThatStartedIt) {
  int pids[2];
  ASSERT_EQ(::pipe(pids), 0);
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    runApart(
        [&]() -> ApartOutcome {
          const pid_t self = ::getpid();
          if (::write(pids[1], &self, sizeof self) != sizeof self) ::_exit(1);
          for (;;) ::pause();
        },
        60s);
    ::_exit(0);
  }
  pid_t work = 0;
  ASSERT_EQ(::read(pids[0], &work, sizeof work), static_cast<ssize_t>(sizeof work));
  ::close(pids[0]);
  ::close(pids[1]);
  ASSERT_EQ(::kill(work, 0), 0);  // it runs, waiting
  ::kill(program, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!ended(work) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  const bool gone = ended(work);
  EXPECT_TRUE(gone);
  if (!gone) ::kill(work, SIGKILL);  // this test's own stray process
}

}  // namespace
}  // namespace musurvey

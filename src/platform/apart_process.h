#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace musurvey {

// What work done apart gave back: its bytes, or why there are none (`problem` not empty).
struct ApartOutcome {
  std::string bytes;
  std::string problem;
  bool cutShort = false;  // the work gave no outcome of its own: `problem` says how it ended
};

// Runs `work` in a child process of its own and returns what it returned, passed back through a
// pipe, so that nothing the work does (a crash, a bus error in a damaged library, memory it
// spoils) can reach this process. A child that ends without an outcome, by a signal or after
// `limit`, gives a problem saying so; it is never waited for longer than `limit`. The child reads
// nothing and writes nothing but its outcome: its standard input and output are /dev/null. It is
// killed when this process ends.
ApartOutcome runApart(const std::function<ApartOutcome()>& work, std::chrono::seconds limit);

}  // namespace musurvey

#pragma once

#include <algorithm>
#include <chrono>

namespace musurvey {

// The whole milliseconds left until `deadline`, 0 once it has passed: the wait a poll may take.
inline int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

}  // namespace musurvey

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace musurvey {

// `work(i)` for every i below `count`, on `threads` threads (1: on this one alone), each thread
// taking the next i not yet taken; the results in the order of i, whatever the order in which
// the threads finish them. `work` is called from several threads at once, each time for another
// i, so it shares nothing that it changes. Should a call throw, the threads stop at their next i
// and the first exception thrown is thrown again here once they have all ended.
template <typename Work>
auto inOrderOnThreads(std::size_t count, unsigned threads, const Work& work)
    -> std::vector<decltype(work(std::size_t{}))> {
  std::vector<decltype(work(std::size_t{}))> results(count);
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureMutex;
  const auto take = [&] {
    try {
      for (std::size_t i; (i = next++) < count;) results[i] = work(i);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureMutex);
      if (!failure) failure = std::current_exception();
      next = count;  // the others stop at their next i
    }
  };
  const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), count);
  {
    std::vector<std::jthread> others;
    for (std::size_t t = 1; t < helpers; ++t) others.emplace_back(take);
    take();
  }  // joined here
  if (failure) std::rethrow_exception(failure);
  return results;
}

}  // namespace musurvey

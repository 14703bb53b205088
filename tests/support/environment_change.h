#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace musurvey::testing {

// Sets (or, for nothing, removes) environment variables of this process while it lives, and
// puts back what they were when it ends. A test that changes the environment without it leaks
// into every later test of the same process: the host's paper, font folders and printers are
// read from the environment.
class EnvironmentChange {
 public:
  using Entries = std::vector<std::pair<std::string, std::optional<std::string>>>;
  explicit EnvironmentChange(const Entries& changes);
  ~EnvironmentChange();
  EnvironmentChange(const EnvironmentChange&) = delete;
  EnvironmentChange& operator=(const EnvironmentChange&) = delete;

 private:
  Entries saved_;
};

}  // namespace musurvey::testing

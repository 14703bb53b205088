#include "support/environment_change.h"

#include <stdlib.h>

#include <cstdlib>
#include <ranges>

namespace musurvey::testing {
namespace {

void put(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

EnvironmentChange::EnvironmentChange(const Entries& changes) {
  for (const auto& [name, value] : changes) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    put(name, value);
  }
}

// Put back last to first, so that a variable named twice ends as it was before the first.
EnvironmentChange::~EnvironmentChange() {
  for (const auto& [name, value] : std::views::reverse(saved_)) put(name, value);
}

}  // namespace musurvey::testing

#pragma once

#include <functional>
#include <optional>

#include "errors/step_trap.h"

namespace musurvey::testing {

// What the trap's fatal path carried out of an action, or nothing when the action ended normally.
inline std::optional<FatalSignal> fatalOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalSignal& fatal) {
    return fatal;
  }
  return std::nullopt;
}

}  // namespace musurvey::testing

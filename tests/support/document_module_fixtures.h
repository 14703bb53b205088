#pragma once

#include <filesystem>
#include <string>

#include "documents/document_error.h"

namespace musurvey::testing {

// The folder of the build tree's document module, beside the program.
inline std::filesystem::path builtModuleFolder() {
  return std::filesystem::path(MUSURVEY_BINARY).parent_path();
}

// The problem that the step raises as a DocumentError, or "" when it raises none.
std::string documentProblemOf(const auto& step) {
  try {
    step();
  } catch (const DocumentError& failure) {
    return failure.what();
  }
  return "";
}

}  // namespace musurvey::testing

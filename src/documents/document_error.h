#pragma once

#include <stdexcept>
#include <string>

namespace musurvey {

// A document or chart that cannot be made: a font that is missing or cannot be read, or cairo
// failing (out of memory). The message says which, for the operator.
class DocumentError : public std::runtime_error {
 public:
  explicit DocumentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace musurvey

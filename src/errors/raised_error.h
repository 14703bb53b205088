#pragma once

#include <stdexcept>
#include <string>

namespace musurvey {

// The one way a step fails: it throws the error number, and the error trap decides what follows.
// No caller catches this except the trap.
class RaisedError : public std::runtime_error {
 public:
  explicit RaisedError(int number);
  int number() const { return number_; }

 private:
  int number_;
};

[[noreturn]] void raiseError(int number);

}  // namespace musurvey

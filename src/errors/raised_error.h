#pragma once

#include <stdexcept>
#include <string>

namespace musurvey {

// The one way a step fails: it throws the error number, and the error trap decides what follows
// (runStep hands it over). The few other places that catch it decide nothing an operator is asked
// about: a host seam that reports one failure as another number, the trap itself (a failure
// inside it ends the program), the data set cycle (a step outside any trapped one ends the data
// set the fatal way), the trial replay of an unfinished data set (it only tries the answers), and
// the commands on survey files, which have no operator and turn it into a message and a status.
class RaisedError : public std::runtime_error {
 public:
  explicit RaisedError(int number);
  int number() const { return number_; }

 private:
  int number_;
};

[[noreturn]] void raiseError(int number);

}  // namespace musurvey

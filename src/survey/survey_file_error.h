#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace musurvey {

// A survey file that cannot be read for its use. what() is the problem (`reading "5O" is not a
// number`), line() the line of the file it is on, 0 for the file as a whole.
class SurveyFileError : public std::runtime_error {
 public:
  SurveyFileError(int line, const std::string& problem)
      : std::runtime_error(problem), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// `survey.csv:14: reading "5O" is not a number`, or `survey.csv: the file is empty`.
inline std::string describeProblem(std::string_view fileName, const SurveyFileError& error) {
  std::string text(fileName);
  if (error.line() > 0) text += ":" + std::to_string(error.line());
  return text + ": " + error.what();
}

}  // namespace musurvey

#include "report/report_file_name.h"

#include "console/number_forms.h"

namespace musurvey {

std::string sequenceText(float counter) {
  std::string text = numberText(counter);
  text = text.substr(text.size() - 2);
  if (text[0] == ' ') text[0] = '0';
  return text;
}

std::string runwayForFileName(std::string_view runway) {
  constexpr std::size_t longest = 64;
  std::string kept;
  for (char c : runway) {
    const bool refused = c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32;
    if (!refused && kept.size() < longest) kept += c;
  }
  return kept;
}

std::string reportFileName(const CalendarDate& date, float counter, std::string_view runway) {
  const std::string mmddyyyy = dateText(date);
  return mmddyyyy.substr(0, 2) + mmddyyyy.substr(3, 2) + mmddyyyy.substr(8, 2) +
         sequenceText(counter) + "." + runwayForFileName(runway);
}

}  // namespace musurvey

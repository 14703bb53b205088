/*
 * Forms a report's file name by joining the date stamp, a two-character sequence and the runway.
 */
#include "report/report_file_name.h"

#include "settings/file_name_parts.h"
#include "text/number_forms.h"

namespace musurvey {

std::string sequenceText(float counter) {
  std::string text = numberText(counter);
  // For 7 the last two characters are a blank and 7, giving 07.
  text = text.substr(text.size() - 2);
  if (text[0] == ' ') text[0] = '0';
  return text;
}

std::string reportFileName(const CalendarDate& date, float counter, std::string_view runway) {
  return dateStamp(date) + sequenceText(counter) + "." + runwayForFileName(runway);
}

}  // namespace musurvey

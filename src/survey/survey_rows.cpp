#include "survey/survey_rows.h"

#include <algorithm>

#include "evaluation/evaluate_run.h"
#include "survey/survey_forms.h"
#include "text/cp437.h"

namespace musurvey {

SurveyIdentity surveyIdentityOf(const SessionSettings& settings, const TestDataSet& data,
                                const CalendarDate& date) {
  SurveyIdentity identity;
  identity.airport = cp437::toFileUtf8(settings.airportName);
  identity.runway = cp437::toFileUtf8(data.runway);
  identity.device = cp437::toFileUtf8(settings.deviceName);
  identity.note = cp437::toFileUtf8(data.operatorNote);
  identity.deviceNumber = static_cast<int>(settings.deviceNumber);
  identity.speed = data.speed;
  identity.intervalFt = static_cast<int>(settings.averagingInterval);
  identity.testType = data.testType;
  identity.maintenancePlanningLevel = fileValue(data.maintenancePlanningLevel);
  identity.minimumLevel = fileValue(data.minimumLevel);
  identity.date = date;
  return identity;
}

std::vector<SurveyRow> surveyRowsOf(const SessionSettings& settings, const TestDataSet& data) {
  const int runs = std::clamp(data.runCount, 0, maxRuns);
  const int points = std::clamp(data.maxPointCount, 0, maxPoints);
  std::vector<SurveyRow> rows;
  rows.reserve(static_cast<std::size_t>(runs * points));
  for (int r = 1; r <= runs; ++r) {
    for (int p = 1; p <= points; ++p) {
      // As the survey file has it: no average where the lead-in reading was averaged in.
      const std::optional<double> average =
          hasOwnAverage(settings.averagingInterval, p)
              ? std::optional<double>(fileValue(data.average[r][p]))
              : std::nullopt;
      rows.push_back(SurveyRow{r, p, fileValue(data.intervalStart[p]),
                               fileValue(data.intervalEnd[p]), fileValue(data.reading[r][p]),
                               average, data.flag[r][p]});
    }
  }
  return rows;
}

}  // namespace musurvey

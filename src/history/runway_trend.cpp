/*
 * Groups survey summaries by airport and runway, sets repeated files apart and fits a straight
 * line to the margins of each third. The order of steps matters: duplicates go first so that no
 * survey counts twice, then the rest is sorted by date, because the fit reads the list from its
 * end as newest first and takes the test speed from the last entry. Dates become day counts for
 * the arithmetic and are turned back for the projected days.
 */
#include "history/runway_trend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace musurvey {
namespace {

// A fit uses at most the six newest usable surveys. Fewer than three, or less than 30 days between
// the first and last of them, give no slope.
constexpr std::size_t fittedSurveys = 6;
constexpr int fewestSurveys = 3;
constexpr long shortestSpanDays = 30;
constexpr double daysPerYear = 365.25;
constexpr double furthestDays = 100 * daysPerYear;

// The day where the line (through meanDay, meanMargin with `slope` per day) reaches `level`, if
// that lies at most 100 years after `newestDay`.
std::optional<CalendarDate> dayAt(double level, double meanDay, double meanMargin, double slope,
                                  long newestDay) {
  const double day = meanDay + (level - meanMargin) / slope;
  // A nearly level line crosses very far out, so this test has to come before the cast to long and
  // the conversion to a date.
  if (day - static_cast<double>(newestDay) > furthestDays) return std::nullopt;
  return dateOfDays(static_cast<long>(std::floor(day + 0.5)));
}

// Fills the trend in stages and returns at the first one the data cannot support: the count, then
// dates and newest margin, then the slope, and projected dates only for a falling line.
ThirdTrend trendOf(std::span<const SurveySummary> surveys, Third third, TestSpeed speed) {
  ThirdTrend trend;
  trend.third = third;
  std::vector<const SurveySummary*> fitted;  // newest first
  for (auto survey = surveys.rbegin(); survey != surveys.rend(); ++survey) {
    if (fitted.size() == fittedSurveys) break;
    // Surveys at another speed or without a margin for this third are passed over and take none of
    // the six places.
    if (survey->survey.speed == speed && margin(*survey, third)) fitted.push_back(&*survey);
  }
  trend.surveys = static_cast<int>(fitted.size());
  if (fitted.empty()) return trend;
  const SurveySummary& newest = *fitted.front();
  trend.firstDate = fitted.back()->survey.date;
  trend.lastDate = newest.survey.date;
  trend.newestMargin = margin(newest, third);
  const long newestDay = daysOf(trend.lastDate);
  if (trend.surveys < fewestSurveys || newestDay - daysOf(trend.firstDate) < shortestSpanDays) {
    return trend;
  }

  // Oldest first, as the surveys were made.
  double meanDay = 0, meanMargin = 0;
  for (auto survey = fitted.rbegin(); survey != fitted.rend(); ++survey) {
    meanDay += static_cast<double>(daysOf((*survey)->survey.date));
    meanMargin += *margin(**survey, third);
  }
  meanDay /= static_cast<double>(fitted.size());
  meanMargin /= static_cast<double>(fitted.size());
  // Least squares: days 0, 100, 200 with margins 12, 11, 7 have means 100 and 10, products -500
  // and squares 20000, so the slope is -0.025 per day or about -9.13 per year.
  double products = 0, squares = 0;
  for (auto survey = fitted.rbegin(); survey != fitted.rend(); ++survey) {
    const double dx = static_cast<double>(daysOf((*survey)->survey.date)) - meanDay;
    products += dx * (*margin(**survey, third) - meanMargin);
    squares += dx * dx;
  }
  const double slope = products / squares;  // per day; squares > 0 over a span of 30 days
  trend.slopePerYear = slope * daysPerYear;
  if (slope >= 0) return trend;  // rising or level

  const SurveyIdentity& levels = newest.survey;
  const double newestAverage = *newest.thirdAverage[static_cast<std::size_t>(third)];
  // An average already at or below a level gets no date for it. Margins count from the planning
  // level, which is therefore 0: the example above reaches it on day 100 + (0 - 10) / -0.025 =
  // 500.
  if (newestAverage > levels.maintenancePlanningLevel) {
    trend.planningLevelDate = dayAt(0, meanDay, meanMargin, slope, newestDay);
  }
  if (newestAverage > levels.minimumLevel) {
    // On the margin scale the minimum is negative: levels of 60 and 50 give -10, which the same
    // example reaches on day 900.
    trend.minimumLevelDate = dayAt(levels.minimumLevel - levels.maintenancePlanningLevel, meanDay,
                                   meanMargin, slope, newestDay);
  }
  return trend;
}

bool earlier(const SurveySummary& one, const SurveySummary& other) {
  const long a = daysOf(one.survey.date), b = daysOf(other.survey.date);
  if (a != b) return a < b;
  // Surveys of one day are ordered by path, so the result does not depend on the order in which
  // files were read.
  return one.path < other.path;
}

}  // namespace

long daysOf(const CalendarDate& date) {
  const std::chrono::year_month_day day{std::chrono::year{date.year},
                                        std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  // Counts days from 1970-01-01, so subtracting two results gives the days between them.
  return std::chrono::sys_days{day}.time_since_epoch().count();
}

CalendarDate dateOfDays(long days) {
  const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::days{days}}};
  return CalendarDate{static_cast<int>(static_cast<unsigned>(day.month())),
                      static_cast<int>(static_cast<unsigned>(day.day())),
                      static_cast<int>(day.year())};
}

std::array<ThirdTrend, 3> runwayTrends(std::span<const SurveySummary> surveys) {
  const TestSpeed speed = surveys.empty() ? TestSpeed::unset : surveys.back().survey.speed;
  return {trendOf(surveys, Third::first, speed), trendOf(surveys, Third::middle, speed),
          trendOf(surveys, Third::last, speed)};
}

std::vector<RunwayHistory> runwayHistories(std::vector<SurveySummary> summaries,
                                           const SameRows& sameRows) {
  // The map also fixes the order of the result: by airport, then by runway.
  std::map<std::pair<std::string, std::string>, std::vector<SurveySummary>> groups;
  for (SurveySummary& summary : summaries) {
    // The key copies both names before the next line moves the summary away.
    auto key = std::make_pair(summary.survey.airport, summary.survey.runway);
    groups[std::move(key)].push_back(std::move(summary));
  }

  std::vector<RunwayHistory> histories;
  for (auto& [key, group] : groups) {
    RunwayHistory history;
    history.airport = key.first;
    history.runway = key.second;
    // By fingerprint, then by path: identical files stand together, the one whose path sorts
    // first ahead of the others, which are its duplicates.
    std::sort(group.begin(), group.end(), [](const SurveySummary& a, const SurveySummary& b) {
      return std::tie(a.fingerprint, a.path) < std::tie(b.fingerprint, b.path);
    });
    std::vector<bool> duplicate(group.size(), false);
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (duplicate[i]) continue;
      for (std::size_t j = i + 1; j < group.size() && group[j].fingerprint == group[i].fingerprint;
           ++j) {
        // An equal fingerprint only selects candidates; sameRows decides. Paths are moved out in a
        // later loop, because these comparisons still need whole summaries.
        if (!duplicate[j] && sameRows(group[i], group[j])) duplicate[j] = true;
      }
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (duplicate[i]) {
        history.duplicates.push_back(std::move(group[i].path));
      } else {
        history.surveys.push_back(std::move(group[i]));
      }
    }
    std::sort(history.duplicates.begin(), history.duplicates.end());
    std::stable_sort(history.surveys.begin(), history.surveys.end(), earlier);
    // back() has an element: a group holds at least one summary, and its first is never marked, as
    // only later entries are.
    history.speed = history.surveys.back().survey.speed;
    history.trends = runwayTrends(history.surveys);
    histories.push_back(std::move(history));
  }
  return histories;
}

}  // namespace musurvey

/*
 * Groups surveys and log entries by runway, sets duplicate surveys aside and fits a
 * falling-friction estimate to each third. runwayHistories does the grouping and sorting and hands
 * each runway to runwayTrends, which finds the maintenance cycle of each third and has trendOf fit
 * the line; estimateAt turns that line into dates. Sorting has to precede the fit, because the
 * newest survey is taken from the end of the list and sets the speed, the device and, without a
 * given as-of date, the day of judgement.
 */
#include "history/runway_trend.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace musurvey {
namespace {

constexpr std::size_t fittedSurveys = 6;
constexpr int fewestSurveys = 3;
constexpr long shortestSpanDays = 30;
constexpr double daysPerYear = 365.25;
constexpr int furthestMonths = 5 * 12;  // after the as-of date, for an estimate given as a date
// An estimate further before the as-of date than this is no date a calendar needs to hold: the
// line is as good as level, and it crossed the level long before the surveys began.
constexpr double earliestDays = 100 * daysPerYear;

// The date is set exactly when reach is dated; callers dereference it on that condition.
struct Estimate {
  LevelReach reach = LevelReach::none;
  std::optional<CalendarDate> date;
};

// Where the line (through meanDay, meanMargin with `slope` per day) reaches `level`.
Estimate estimateAt(double level, double meanDay, double meanMargin, double slope,
                    const CalendarDate& asOf) {
  // Solves the line for its day and rounds to the nearest whole one. With mean day 50, mean margin
  // 9 and slope -0.02, level 0 is reached at 50 + 9 / 0.02 = day 500. The slope must be below
  // zero, which trendOf checks first.
  const double day = std::floor(meanDay + (level - meanMargin) / slope + 0.5);
  const long asOfDay = daysOf(asOf);
  // Compared as a double, before the cast to long: a nearly level line can put the day beyond what
  // a long holds.
  if (day > static_cast<double>(daysOf(addMonths(asOf, furthestMonths)))) {
    return {LevelReach::notWithinFiveYears, std::nullopt};
  }
  const double earliest = static_cast<double>(asOfDay) - earliestDays;
  // The clamp does the same for the far past, holding the date to 36525 days before the as-of date
  // at the earliest.
  return {LevelReach::dated, dateOfDays(static_cast<long>(std::max(day, earliest)))};
}

// Needs surveys in date order and at least one when it reads back(). The result is filled in
// stages, and each early return leaves the later fields at their defaults.
ThirdTrend trendOf(std::span<const SurveySummary> surveys, Third third, const CalendarDate& asOf,
                   MaintenanceCycle cycle) {
  ThirdTrend trend;
  trend.third = third;
  trend.cycle = std::move(cycle);
  std::vector<const SurveySummary*> fitted;  // newest first
  for (auto survey = surveys.rbegin(); survey != surveys.rend(); ++survey) {
    // The first survey outside the cycle ends the walk, while one that merely lacks a margin or
    // cannot be fitted alongside the newest is skipped. The six may therefore reach further back
    // than the last six surveys.
    if (fitted.size() == fittedSurveys || !trend.cycle.holds(survey->survey.date)) break;
    if (fittedAlongside(*survey, surveys.back()) && margin(*survey, third)) {
      fitted.push_back(&*survey);
    }
  }
  trend.surveys = static_cast<int>(fitted.size());
  if (fitted.empty()) return trend;
  const SurveySummary& newest = *fitted.front();
  trend.firstDate = fitted.back()->survey.date;
  trend.lastDate = newest.survey.date;
  trend.newestMargin = margin(newest, third);
  const SurveyIdentity& levels = newest.survey;
  const double newestAverage = *newest.thirdAverage[static_cast<std::size_t>(third)];
  // Strictly above: a third exactly at a level counts as having reached it.
  const bool abovePlanning = newestAverage > levels.maintenancePlanningLevel;
  const bool aboveMinimum = newestAverage > levels.minimumLevel;
  // Set before the check on the number of surveys, so a third already at or below a level is
  // reported even when no line can be fitted.
  if (!abovePlanning) trend.planningReach = LevelReach::belowNow;
  if (!aboveMinimum) trend.minimumReach = LevelReach::belowNow;
  const long newestDay = daysOf(trend.lastDate);
  // Surveys on 1, 20 and 29 June span 28 days and give no line, although there are three of them.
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
  // Least squares about the means: days 0, 50 and 100 with margins 10, 9 and 8 give products -100
  // and squares 5000, so a slope of -0.02 a day, or -7.305 a year.
  double products = 0, squares = 0;
  for (auto survey = fitted.rbegin(); survey != fitted.rend(); ++survey) {
    const double dx = static_cast<double>(daysOf((*survey)->survey.date)) - meanDay;
    products += dx * (*margin(**survey, third) - meanMargin);
    squares += dx * dx;
  }
  const double slope = products / squares;  // per day; squares > 0 over a span of 30 days
  trend.slopePerYear = slope * daysPerYear;
  // This also keeps a zero slope out of the division in estimateAt.
  if (slope >= 0) return trend;  // rising or level

  // Without this condition an estimate would overwrite the belowNow set above.
  if (abovePlanning) {
    const Estimate planning = estimateAt(0, meanDay, meanMargin, slope, asOf);
    trend.planningReach = planning.reach;
    trend.planningLevelDate = planning.date;
  }
  if (aboveMinimum) {
    // Margins count from the planning level, so the minimum level lies below zero: levels of 50
    // and 40 put it at -10.
    const Estimate minimum = estimateAt(levels.minimumLevel - levels.maintenancePlanningLevel,
                                        meanDay, meanMargin, slope, asOf);
    trend.minimumReach = minimum.reach;
    trend.minimumLevelDate = minimum.date;
  }
  return trend;
}

// The path settles surveys of the same day, so the order does not depend on the order the files
// were given in.
bool earlier(const SurveySummary& one, const SurveySummary& other) {
  const long a = daysOf(one.survey.date), b = daysOf(other.survey.date);
  if (a != b) return a < b;
  return one.path < other.path;
}

}  // namespace

std::array<ThirdTrend, 3> runwayTrends(std::span<const SurveySummary> surveys,
                                       const HistoryRules& rules,
                                       std::span<const RunwayLogEntry> log) {
  std::array<ThirdTrend, 3> trends;
  if (surveys.empty()) {
    // Even without surveys each trend names its own third instead of the default first.
    for (Third third : thirds) trends[static_cast<std::size_t>(third)].third = third;
    return trends;
  }
  const CalendarDate asOf = rules.asOf ? *rules.asOf : surveys.back().survey.date;
  for (Third third : thirds) {
    trends[static_cast<std::size_t>(third)] =
        trendOf(surveys, third, asOf, maintenanceCycle(surveys, log, third, asOf, rules.riseMu));
  }
  return trends;
}

bool alreadyPast(const CalendarDate& estimate, const CalendarDate& asOf) {
  return daysOf(estimate) < daysOf(asOf);
}

std::vector<RunwayHistory> runwayHistories(std::vector<SurveySummary> summaries,
                                           const SameRows& sameRows, const HistoryRules& rules,
                                           std::span<const RunwayLogEntry> log) {
  using Key = std::pair<std::string, std::string>;
  // The map keeps its keys sorted, which gives the histories their order by airport and then
  // runway.
  std::map<Key, std::vector<SurveySummary>> groups;
  for (SurveySummary& summary : summaries) {
    Key key{runwayKeyText(summary.survey.airport), runwayKeyText(summary.survey.runway)};
    groups[std::move(key)].push_back(std::move(summary));
  }
  std::map<Key, std::vector<RunwayLogEntry>> entries;
  for (const RunwayLogEntry& entry : log) {
    Key key{runwayKeyText(entry.airport), runwayKeyText(entry.runway)};
    // Log entries of a runway without surveys are dropped here, so the log alone never creates a
    // history.
    if (groups.count(key) > 0) entries[std::move(key)].push_back(entry);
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
      // Equal fingerprints stand together, so the scan stops at the first different one. A
      // fingerprint only nominates a pair; sameRows decides, and a survey is compared only with
      // ones that were kept.
      for (std::size_t j = i + 1; j < group.size() && group[j].fingerprint == group[i].fingerprint;
           ++j) {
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
    // There is always a survey here: a group has at least one, and its first is never marked a
    // duplicate.
    const SurveySummary& newest = history.surveys.back();
    history.speed = newest.survey.speed;
    history.deviceNumber = newest.survey.deviceNumber;
    history.asOf = rules.asOf ? *rules.asOf : newest.survey.date;
    // A runway with no log entries gets an empty list, which the lookup creates.
    history.log = std::move(entries[key]);
    // Stable, so entries of one day stay in the order of the log.
    std::stable_sort(history.log.begin(), history.log.end(),
                     [](const RunwayLogEntry& a, const RunwayLogEntry& b) {
                       return daysOf(a.date) < daysOf(b.date);
                     });
    // Passes on the as-of date already settled, so the trends and the history are judged on the
    // same day.
    history.trends =
        runwayTrends(history.surveys, HistoryRules{history.asOf, rules.riseMu}, history.log);
    histories.push_back(std::move(history));
  }
  return histories;
}

}  // namespace musurvey

#include "history/history_text.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "history/status_text.h"
#include "text/csv_records.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

// An absent value becomes `none`: the table passes "-" so that its column stays filled, while the
// exports keep the default and get an empty field.
std::string optionalRounded(const std::optional<double>& value, int decimals,
                            std::string_view none = "") {
  return value ? roundedText(*value, decimals) : std::string(none);
}

std::string plural(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Appends printf-formatted text.
template <class... Values>
void appendFormatted(std::string& out, const char* format, Values... values) {
  // Longer text is cut to 511 characters: snprintf returns the length it would have needed, so the
  // append is capped at what the buffer holds. A negative result, an encoding error, appends
  // nothing.
  char line[512];
  const int length = std::snprintf(line, sizeof line, format, values...);
  if (length > 0) out.append(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
}

void appendSurveyLine(std::string& out, const SurveySummary& s) {
  const std::string length = fileNumberText(s.fromFt) + "-" + fileNumberText(s.toFt);
  const auto average = [&](Third third) {
    return optionalRounded(s.thirdAverage[static_cast<std::size_t>(third)], 1, "-");
  };
  appendFormatted(out, "%-10s %2d %-5s %4d %-11s %6s %6s %6s %6s %6s %6s %6s %6s\n",
                  isoDateText(s.survey.date).c_str(), s.survey.deviceNumber,
                  std::string(speedWord(s.survey.speed)).c_str(), s.runs, length.c_str(),
                  average(Third::first).c_str(), average(Third::middle).c_str(),
                  average(Third::last).c_str(),
                  s.lowestAverage ? fileNumberText(*s.lowestAverage).c_str() : "-",
                  s.lowestAverage ? fileNumberText(s.lowestAverageFromFt).c_str() : "-",
                  fileNumberText(s.immediateFt).c_str(), fileNumberText(s.correctiveFt).c_str(),
                  fileNumberText(s.marginalFt).c_str());
}

// What the text says of one level: the estimated date, or why there is none.
void appendLevelLine(std::string& out, const ThirdTrend& trend, const CalendarDate& asOf,
                     bool planning) {
  const char* level = planning ? "planning" : "minimum";
  const std::string text =
      levelText(planning ? trend.planningReach : trend.minimumReach,
                planning ? trend.planningLevelDate : trend.minimumLevelDate, asOf, level);
  if (!text.empty()) appendFormatted(out, "  %-12s %s\n", "", text.c_str());
}

void appendTrendLine(std::string& out, const ThirdTrend& trend, const CalendarDate& asOf) {
  const std::string third = std::string(thirdName(trend.third)) + " third";
  const std::string since = sinceText(trend.cycle);
  if (!trend.slopePerYear) {
    appendFormatted(out, "  %-12s too few surveys%s%s (%s)\n", third.c_str(),
                    since.empty() ? "" : " ", since.c_str(),
                    plural(trend.surveys, "survey", "surveys").c_str());
  } else {
    const std::string slope =
        (*trend.slopePerYear > 0 ? "+" : "") + roundedText(*trend.slopePerYear, 2) + " Mu/year";
    appendFormatted(out, "  %-12s %d surveys %s..%s  %s%s  newest margin %s\n", third.c_str(),
                    trend.surveys, isoDateText(trend.firstDate).c_str(),
                    isoDateText(trend.lastDate).c_str(),
                    *trend.slopePerYear >= 0 ? "rising or level " : "", slope.c_str(),
                    roundedText(*trend.newestMargin, 1).c_str());
    if (!since.empty()) appendFormatted(out, "  %-12s %s\n", "", since.c_str());
  }
  if (const std::string leftOut = leftOutText(trend.cycle); !leftOut.empty()) {
    appendFormatted(out, "  %-12s %s\n", "", leftOut.c_str());
  }
  if (trend.minimumReach != LevelReach::belowNow) appendLevelLine(out, trend, asOf, true);
  appendLevelLine(out, trend, asOf, false);
}

// The table's rows start at the survey `firstRow`; `leftOut`, when not empty, is the line that
// stands where the rows of the older surveys would.
void appendHistory(std::string& out, const RunwayHistory& history, const RunwayStatus& status,
                   std::size_t firstRow = 0, std::string_view leftOut = "") {
  out += printableText(history.airport) + ", runway " + printableText(history.runway) + ": " +
         plural(static_cast<int>(history.surveys.size()), "survey", "surveys") + "\n";
  appendFormatted(out, "%-10s %2s %-5s %4s %-11s %6s %6s %6s %6s %6s %6s %6s %6s\n", "date", "dv",
                  "speed", "runs", "from-to ft", "first", "middle", "last", "lowest", "at ft",
                  "!! ft", "** ft", "* ft");
  if (!leftOut.empty()) out += std::string(leftOut) + "\n";
  for (std::size_t i = firstRow; i < history.surveys.size(); ++i) {
    appendSurveyLine(out, history.surveys[i]);
  }
  out += "Trend at " + std::string(speedWord(history.speed)) + " with device " +
         std::to_string(history.deviceNumber) +
         " of the margin above the maintenance-planning level (Mu), per third:\n";
  for (const ThirdTrend& trend : history.trends) appendTrendLine(out, trend, history.asOf);
  out += dueText(history, status);
  if (!history.duplicates.empty()) {
    out += "Duplicates (the same rows as a survey above), not counted:\n";
    for (const std::string& path : history.duplicates) out += "  " + printableText(path) + "\n";
  }
}

}  // namespace

std::string levelText(LevelReach reach, const std::optional<CalendarDate>& date,
                      const CalendarDate& asOf, std::string_view level) {
  const std::string name = std::string(level) + " level";
  switch (reach) {
    case LevelReach::none:
      return "";
    case LevelReach::dated:
      return "reaches the " + name + " about " + isoDateText(*date) +
             (alreadyPast(*date, asOf) ? " (estimate, already past)" : " (estimate)");
    case LevelReach::notWithinFiveYears:
      return "reaches the " + name + ": not within 5 years";
    case LevelReach::belowNow:
      return "below the " + name + " now";
  }
  return "";
}

CsvRow& CsvRow::operator<<(std::string_view field) {
  if (!first_) out_ += ',';
  first_ = false;
  csv::appendField(out_, field);
  return *this;
}

void CsvRow::end() {
  out_ += "\r\n";
  first_ = true;
}

std::string roundedText(double value, int decimals) {
  // The largest double has 309 digits before the point, which leaves ample room for a sign and the
  // few decimals used here.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // With one decimal, -0.04 is first written "-0.0"; it holds nothing but zeros, point and minus,
  // so the minus goes. "-0.5" has another digit and keeps it.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

std::string_view thirdName(Third third) {
  switch (third) {
    case Third::first:
      return "first";
    case Third::middle:
      return "middle";
    case Third::last:
      return "last";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

std::string runwayHistoryText(const RunwayHistory& history) {
  return runwayHistoryText(history, 0, "");
}

std::string runwayHistoryText(const RunwayHistory& history, std::size_t firstRow,
                              std::string_view leftOut) {
  std::string out;
  appendHistory(out, history, runwayStatus(history), std::min(firstRow, history.surveys.size()),
                leftOut);
  return out;
}

std::string historyText(std::span<const RunwayHistory> histories, int skippedFiles) {
  const std::vector<RunwayStatus> statuses = runwayStatuses(histories);
  std::string out = statusOverviewText(histories, statuses);
  for (std::size_t i = 0; i < histories.size(); ++i) {
    if (!out.empty()) out += "\n";
    appendHistory(out, histories[i], statuses[i]);
  }
  if (histories.empty()) out += "No survey matches.\n";
  if (skippedFiles > 0) {
    out += "\n" + plural(skippedFiles, "file", "files") + " skipped\n";
  }
  return out;
}

std::string surveysCsv(std::span<const RunwayHistory> histories) {
  std::string out(surveysCsvHeader);
  out += "\r\n";
  CsvRow row(out);
  for (const RunwayHistory& history : histories) {
    for (const SurveySummary& s : history.surveys) {
      row << s.survey.airport << s.survey.runway << isoDateText(s.survey.date)
          << speedWord(s.survey.speed) << std::to_string(s.survey.deviceNumber)
          << std::to_string(s.survey.intervalFt) << testTypeLetter(s.survey.testType)
          << std::to_string(s.runs) << fileNumberText(s.fromFt) << fileNumberText(s.toFt);
      for (Third third : thirds) {
        row << optionalRounded(s.thirdAverage[static_cast<std::size_t>(third)], 1);
      }
      for (Third third : thirds) row << optionalRounded(margin(s, third), 1);
      row << (s.lowestAverage ? fileNumberText(*s.lowestAverage) : "")
          << (s.lowestAverage ? fileNumberText(s.lowestAverageFromFt) : "")
          << fileNumberText(s.immediateFt) << fileNumberText(s.correctiveFt)
          << fileNumberText(s.marginalFt) << s.path;
      row.end();
    }
  }
  return out;
}

std::string trendCsv(std::span<const RunwayHistory> histories) {
  std::string out(trendCsvHeader);
  out += "\r\n";
  CsvRow row(out);
  for (const RunwayHistory& history : histories) {
    for (const ThirdTrend& trend : history.trends) {
      const bool any = trend.surveys > 0;
      const auto date = [](const std::optional<CalendarDate>& day) {
        return day ? isoDateText(*day) : std::string();
      };
      row << history.airport << history.runway << speedWord(history.speed) << thirdName(trend.third)
          << std::to_string(trend.surveys) << (any ? isoDateText(trend.firstDate) : "")
          << (any ? isoDateText(trend.lastDate) : "") << optionalRounded(trend.slopePerYear, 2)
          << optionalRounded(trend.newestMargin, 1) << date(trend.planningLevelDate)
          << date(trend.minimumLevelDate) << date(trend.cycle.start) << cycleStartText(trend.cycle)
          << std::to_string(trend.cycle.leftOut());
      row.end();
    }
  }
  return out;
}

}  // namespace musurvey

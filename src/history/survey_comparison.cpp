/*
 * Pairs the rows of two surveys by run and distance and lays the result out as a fixed-width text
 * table. compareSurveys summarizes each side and collects the rows in two ordered maps;
 * comparisonText only formats what those hold. comparisonProblem is asked separately:
 * compareSurveys neither calls it nor refuses a pair. A missing value travels as an empty optional
 * and is written "-".
 */
#include "history/survey_comparison.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "history/history_text.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

// Appends printf-formatted text.
template <class... Values>
void appendFormatted(std::string& out, const char* format, Values... values) {
  char line[512];
  const int length = std::snprintf(line, sizeof line, format, values...);
  // snprintf returns the length the whole text would need, so a text over 511 characters is cut to
  // what the buffer holds; a negative return, a formatting error, appends nothing.
  if (length > 0) out.append(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
}

// A reading of 0 means not obtained. Left as a number, 0 before and 45 after would pass for a gain
// of 45 instead of "-".
std::optional<double> obtained(double reading) {
  if (reading == 0) return std::nullopt;
  return reading;
}

// The change from before to after with its sign, rounded to one decimal (for means) or in the
// survey file's number form (for readings and lengths); "-" where either is missing.
enum class ChangeForm { rounded, asInFile };
std::string changeText(const std::optional<double>& before, const std::optional<double>& after,
                       ChangeForm form) {
  if (!before || !after) return "-";
  // Taken from the unrounded values, so it can differ from the columns beside it: 50.04 and 50.16
  // show as 50.0 and 50.2, yet their change is 0.1.
  const double change = *after - *before;
  const std::string text =
      form == ChangeForm::rounded ? roundedText(change, 1) : fileNumberText(change);
  // Judged on the written text, not the number: a change of 0.04 that rounds to "0.0" gets no
  // plus.
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  return (text.starts_with('-') || zero ? "" : "+") + text;
}

std::string numberOr(const std::optional<double>& value, std::string_view none = "-") {
  return value ? fileNumberText(*value) : std::string(none);
}

std::string roundedOr(const std::optional<double>& value) {
  return value ? roundedText(*value, 1) : "-";
}

void appendSide(std::string& out, const char* label, const std::string& before,
                const std::string& after, const std::string& change = "") {
  std::string line;
  appendFormatted(line, "%-22s %-30s %-30s %s", label, before.c_str(), after.c_str(),
                  change.c_str());
  // Rows without a change would otherwise end in padding. For a line of blanks only, npos + 1
  // wraps to 0 and the whole line goes.
  line.erase(line.find_last_not_of(' ') + 1);
  out += line + "\n";
}

// The distance means something only beside an average; without one it keeps its default 0, which
// would read as the threshold.
std::string lowestText(const SurveySummary& s) {
  if (!s.lowestAverage) return "-";
  return fileNumberText(*s.lowestAverage) + " at " + fileNumberText(s.lowestAverageFromFt) + " ft";
}

}  // namespace

// Names are compared character for character, so another spelling counts as another runway.
// Devices, speeds and levels may differ.
std::string comparisonProblem(const SurveyIdentity& before, const SurveyIdentity& after) {
  if (before.airport != after.airport || before.runway != after.runway) {
    return "the surveys are of different runways (" + printableText(before.runway) + " at " +
           printableText(before.airport) + ", " + printableText(after.runway) + " at " +
           printableText(after.airport) + "): only surveys of one runway compare";
  }
  // Rows meet only when both ends of their intervals agree: 0-100 ft and 0-200 ft would never
  // pair.
  if (before.intervalFt != after.intervalFt) {
    return "the surveys have different interval lengths (" + std::to_string(before.intervalFt) +
           " ft and " + std::to_string(after.intervalFt) +
           " ft): only surveys of one interval length compare";
  }
  return "";
}

SurveyComparison compareSurveys(const ComparedSurvey& before, const ComparedSurvey& after) {
  SurveyComparison comparison;
  comparison.before = summarize(before.identity, before.rows);
  comparison.before.path = before.path;
  comparison.after = summarize(after.identity, after.rows);
  comparison.after.path = after.path;

  // Rows meet by run and distance: two surveys that start at different distances still compare
  // where they overlap.
  std::map<std::tuple<int, double, double>, ComparedReading> readings;
  std::map<std::pair<double, double>, ComparedPoint> profile;
  const auto add = [&](const ComparedSurvey& survey, bool isBefore) {
    for (const SurveyRow& row : survey.rows) {
      // The first row with a key makes the entry and the other survey's row finds it again, so a
      // side without such a row stays empty. If one survey repeats a key, its last reading stands.
      ComparedReading& reading = readings[{row.run, row.fromFt, row.toFt}];
      reading.run = row.run;
      // The before survey is added first, so its location wins and the after survey's only fills a
      // gap. A negative run becomes a huge index in the cast and fails the bound like one past the
      // end.
      if (reading.location.empty() && static_cast<std::size_t>(row.run) < survey.locations.size()) {
        reading.location = survey.locations[static_cast<std::size_t>(row.run)];
      }
      reading.fromFt = row.fromFt;
      reading.toFt = row.toFt;
      (isBefore ? reading.before : reading.after) = obtained(row.reading);

      ComparedPoint& point = profile[{row.fromFt, row.toFt}];
      point.fromFt = row.fromFt;
      point.toFt = row.toFt;
      // Readings of 48, 0 and 41 at one distance give 41. Where every run reads 0 the point is
      // still listed, with this side empty.
      std::optional<double>& worst = isBefore ? point.before : point.after;
      if (row.reading != 0 && (!worst || row.reading < *worst)) worst = row.reading;
    }
  };
  add(before, true);
  add(after, false);
  // Walking the maps in key order gives both lists their promised order without a sort.
  for (auto& [key, reading] : readings) comparison.readings.push_back(std::move(reading));
  for (auto& [key, point] : profile) comparison.profile.push_back(point);
  return comparison;
}

std::string comparisonText(const SurveyComparison& comparison) {
  const SurveySummary& b = comparison.before;
  const SurveySummary& a = comparison.after;
  // The heading names the before survey's runway alone, which holds for both only if
  // comparisonProblem found nothing.
  std::string out = "Comparison of two surveys of runway " + printableText(b.survey.runway) + ", " +
                    printableText(b.survey.airport) + "\n";
  out += "before: " + printableText(b.path) + "\nafter:  " + printableText(a.path) + "\n\n";
  appendSide(out, "", "before", "after", "change");
  appendSide(out, "date", isoDateText(b.survey.date), isoDateText(a.survey.date));
  const auto deviceAndSpeed = [](const SurveySummary& s) {
    return std::to_string(s.survey.deviceNumber) + " " + std::string(speedWord(s.survey.speed));
  };
  appendSide(out, "device, speed", deviceAndSpeed(b), deviceAndSpeed(a));
  const auto levels = [](const SurveySummary& s) {
    return fileNumberText(s.survey.maintenancePlanningLevel) + " and " +
           fileNumberText(s.survey.minimumLevel);
  };
  appendSide(out, "planning, minimum", levels(b), levels(a));
  appendSide(out, "runs", std::to_string(b.runs), std::to_string(a.runs));
  appendSide(out, "from-to ft", fileNumberText(b.fromFt) + "-" + fileNumberText(b.toFt),
             fileNumberText(a.fromFt) + "-" + fileNumberText(a.toFt));
  for (Third third : thirds) {
    // The enumerators count from 0 in the order of the averages, so the value serves as the index.
    const auto t = static_cast<std::size_t>(third);
    const std::string label = std::string(thirdName(third)) + " third Mu";
    appendSide(out, label.c_str(), roundedOr(b.thirdAverage[t]), roundedOr(a.thirdAverage[t]),
               changeText(b.thirdAverage[t], a.thirdAverage[t], ChangeForm::rounded));
  }
  // Each margin uses its own survey's planning level, so it can move against the Mu rows: 55 at
  // level 50, then 60 at level 60, is +5.0 in Mu but -5.0 in margin.
  for (Third third : thirds) {
    const std::string label = std::string(thirdName(third)) + " third margin";
    appendSide(out, label.c_str(), roundedOr(margin(b, third)), roundedOr(margin(a, third)),
               changeText(margin(b, third), margin(a, third), ChangeForm::rounded));
  }
  appendSide(out, "lowest average", lowestText(b), lowestText(a));
  const auto lengths = [&](const char* label, double before, double after) {
    appendSide(out, label, fileNumberText(before), fileNumberText(after),
               changeText(before, after, ChangeForm::asInFile));
  };
  lengths("!! immediate ft", b.immediateFt, a.immediateFt);
  lengths("** corrective ft", b.correctiveFt, a.correctiveFt);
  lengths("* marginal ft", b.marginalFt, a.marginalFt);

  out += "\nReadings per run and point (- not obtained):\n";
  // These widths must stay equal to those of the rows below, or the columns no longer line up.
  appendFormatted(out, "%4s %-8s %-16s %8s %8s %8s\n", "run", "location", "from-to ft", "before",
                  "after", "change");
  for (const ComparedReading& reading : comparison.readings) {
    const std::string distance =
        fileNumberText(reading.fromFt) + "-" + fileNumberText(reading.toFt);
    appendFormatted(out, "%4d %-8s %-16s %8s %8s %8s\n", reading.run,
                    printableText(reading.location).c_str(), distance.c_str(),
                    numberOr(reading.before).c_str(), numberOr(reading.after).c_str(),
                    changeText(reading.before, reading.after, ChangeForm::asInFile).c_str());
  }
  return out;
}

}  // namespace musurvey

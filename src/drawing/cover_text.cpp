/*
 * Puts the results of an evaluated survey into words, with no drawing. coverText fills the title
 * and subtitle, then calls one builder for each section; the builders share no state, so their
 * order is only the order on the page. That order matters in one place: the summary points to
 * outside readings as "listed above". Airport, runway, run labels, device name and note are held
 * in code page 437 and pass through cp437::toUtf8 before they are shown.
 */
#include "drawing/cover_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ranges>

#include "history/history_text.h"
#include "records/measuring_devices.h"
#include "text/cp437.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

std::string number(double value) {
  return fileNumberText(value);
}

std::string feet(double from, double to) {
  return number(from) + " to " + number(to) + " ft";
}

// Spaces alone count as nothing given. Any other text is returned as it came, with the spaces
// around it kept.
std::string orNone(std::string text, std::string_view none) {
  return trimmed(text, " ").empty() ? std::string(none) : text;
}

// `run` counts from 1, as the loops over findings.runs do, and indexes runLabel directly. A single
// run's label is not read at all.
std::string runLabelText(const TestDataSet& data, int run) {
  if (data.testType == TestType::single) return "Single run";
  return std::string(trimmed(cp437::toUtf8(data.runLabel[run]), " "));
}

std::string speedText(TestSpeed speed) {
  switch (speed) {
    case TestSpeed::forty:
      return "40 mph (FORTY)";
    case TestSpeed::sixty:
      return "60 mph (SIXTY)";
    case TestSpeed::unset:
      break;
  }
  // Reached by TestSpeed::unset, which leaves the switch without returning.
  return "not given";
}

std::string flagWords(Flag flag) {
  switch (flag) {
    case Flag::immediate:
      return "immediate corrective action (!!)";
    case Flag::corrective:
      return "corrective action (**)";
    case Flag::marginal:
      return "marginal (*)";
    case Flag::none:
      break;
  }
  return "";
}

CoverSection identification(const EvaluatedSurvey& survey, const EvaluationSummary& findings) {
  const SessionSettings& settings = survey.settings;
  const TestDataSet& data = survey.data;
  std::string date = survey.date;
  // The ISO form is added only when the date can be read; otherwise the date stands alone as it
  // was given.
  if (const std::optional<CalendarDate> day = reportDate(survey.date)) {
    date += " (" + isoDateText(*day) + ")";
  }
  std::string device = orNone(cp437::toUtf8(settings.deviceName), "not given");
  // The number is shown only when the table of devices has an entry for it.
  if (deviceEntry(settings.deviceNumber)) {
    device += " (device " + number(settings.deviceNumber) + ")";
  }
  std::vector<std::string> runs;
  for (int r = 1; r <= findings.runs && data.testType != TestType::single; ++r) {
    const std::string label = runLabelText(data, r);
    const std::string place = runPlaceWords(data, r);
    // The place is added only when it says more than the label: "10'L" becomes "10'L, 10 ft left
    // of the centerline", while a label without a readable place stands alone.
    runs.push_back(label == place || place.empty() ? label : label + ", " + place);
  }
  // The loop above skips single tests, so their one phrase is added here. With no runs the list
  // still gets "none", so the item is not left without a phrase.
  if (data.testType == TestType::single && findings.runs > 0) runs.push_back("single test run");
  if (runs.empty()) runs.push_back("none");
  // The points are tested first, because the range is worded only when there is a reading. From 0
  // to 1500 with 3 points gives "from 0 to 1500 ft from the threshold, 1,500 ft in 3 intervals".
  const std::string surveyed = findings.points == 0
                                   ? "no reading entered"
                                   : "from " + number(findings.fromFt) + " to " +
                                         number(findings.toFt) + " ft from the threshold, " +
                                         lengthText(findings.toFt - findings.fromFt) + " in " +
                                         std::to_string(findings.points) +
                                         (findings.points == 1 ? " interval" : " intervals");
  return {"Survey",
          {
              {"Airport", {orNone(cp437::toUtf8(settings.airportName), "not given")}},
              {"Runway", {orNone(cp437::toUtf8(data.runway), "not given")}},
              {"Date", {date}},
              {"Device", {device}},
              {"Speed", {speedText(data.speed)}},
              {"Interval", {"a reading every " + lengthText(settings.averagingInterval)}},
              {std::to_string(findings.runs) + (findings.runs == 1 ? " run" : " runs"), runs},
              {"Surveyed", {surveyed}},
              {"Note", {orNone(cp437::toUtf8(data.operatorNote), "none")}},
          }};
}

// What each flag means, by the rules that give it, with the survey's levels in place.
CoverSection levelsAndFlags(const EvaluationSummary& findings) {
  const std::string planning = number(findings.maintenancePlanningLevel);
  const std::string minimum = number(findings.minimumLevel);
  // The upper bound of the 1,000-foot marginal rule: a planning level of 60 gives "below 63". The
  // 3 also stands in the words of that rule, so the two must change together.
  const std::string planningPlus3 = number(findings.maintenancePlanningLevel + 3.0);
  return {
      "Levels and flags",
      {
          {"Levels",
           {"maintenance-planning level " + planning + " Mu", "minimum level " + minimum + " Mu"}},
          {"!!",
           {"immediate corrective action required: a 500-foot stretch averaging below the "
            "minimum level (" +
            minimum +
            ") between two 500-foot stretches that average below the maintenance-planning "
            "level (" +
            planning + "), every reading of the 1,500 feet obtained."},
           Flag::immediate},
          {"**",
           {"corrective action required: a 500-foot stretch averaging below the minimum level "
            "(" +
            minimum + "), or below the maintenance-planning level (" + planning +
            ") over 1,000 feet."},
           Flag::corrective},
          {"*",
           {"marginal, close monitoring required: a 500-foot stretch averaging at or above the "
            "minimum level (" +
            minimum + ") and below the maintenance-planning level (" + planning +
            "), or 1,000 feet averaging less than 3 above the maintenance-planning level (below " +
            planningPlus3 + ")."},
           Flag::marginal},
          {"0",
           {"reading not obtained: it carries no flag, and no stretch that holds it is judged."}},
      }};
}

// A stretch with the flag of the class it was found in. The flag is held by the class, and would
// be lost once the stretches of all classes are sorted together.
struct RunStretch {
  Flag flag;
  FlaggedStretch stretch;
};

// Per run, its stretches in words, the longest first (the more urgent first of two as long,
// then the nearer to the threshold).
CoverSection flaggedStretches(const TestDataSet& data, const EvaluationSummary& findings) {
  // Counts the stretches of all classes and runs together, so classes holding 2, 0 and 3 give
  // "(5)" in the heading. The start value is a std::size_t because accumulate sums in the type of
  // its start.
  const std::size_t count = std::accumulate(
      findings.classes.begin(), findings.classes.end(), std::size_t{0},
      [](std::size_t sum, const FlagFindings& found) { return sum + found.stretches.size(); });
  CoverSection section{"Flagged stretches, longest first (" + std::to_string(count) + ")", {}, 1};
  if (!findings.anyFlagged()) {
    section.items.push_back({"", {"No stretch is flagged in any run."}});
    return section;
  }
  for (int r = 1; r <= findings.runs; ++r) {
    std::vector<RunStretch> stretches;
    for (const FlagFindings& found : findings.classes) {
      for (const FlaggedStretch& stretch : found.stretches) {
        if (stretch.run == r) stretches.push_back({found.flag, stretch});
      }
    }
    // Length outranks urgency: a marginal stretch of 1,500 ft comes before an immediate one of
    // 1,000 ft. Comparing flags with > relies on the Flag enumerators rising with urgency.
    // Stretches equal in all three keep the order of findings.classes.
    std::ranges::stable_sort(stretches, [](const RunStretch& a, const RunStretch& b) {
      const float aLength = a.stretch.toFt - a.stretch.fromFt;
      const float bLength = b.stretch.toFt - b.stretch.fromFt;
      if (aLength != bLength) return aLength > bLength;
      if (a.flag != b.flag) return a.flag > b.flag;
      return a.stretch.fromFt < b.stretch.fromFt;
    });
    std::vector<std::string> phrases;
    for (const RunStretch& s : stretches) {
      phrases.push_back(lengthText(s.stretch.toFt - s.stretch.fromFt) + " " + flagWords(s.flag) +
                        " from " + feet(s.stretch.fromFt, s.stretch.toFt));
    }
    // A run without stretches still gets its item, so a reader sees that it was judged and not
    // left out.
    if (phrases.empty()) phrases.push_back("no stretch flagged");
    section.items.push_back({runLabelText(data, r), phrases});
  }
  return section;
}

CoverSection outsideReadings(const TestDataSet& data, const EvaluationSummary& findings) {
  // Rank 2 lets this list be cut before the flagged stretches, which have rank 1.
  CoverSection section{
      "Readings outside 0 to 99 (" + std::to_string(findings.outsideReadings.size()) + ")", {}, 2};
  if (findings.outsideReadings.empty()) {
    section.items.push_back({"", {"None: every reading lies within 0 to 99."}});
    return section;
  }
  for (int r = 1; r <= findings.runs; ++r) {
    std::vector<std::string> phrases;
    for (const OutsideReading& reading : findings.outsideReadings) {
      if (reading.run != r) continue;
      phrases.push_back(number(reading.reading) + " at " + feet(reading.fromFt, reading.toFt));
    }
    // Unlike in the flagged stretches, a run with nothing to list gets no item here.
    if (!phrases.empty()) section.items.push_back({runLabelText(data, r), phrases});
  }
  section.items.push_back(
      {"",
       {"Check them against the survey sheet: the evaluation takes them as typed; the report "
        "marks one of 100 or more, or of -10 or less, with %."}});
  return section;
}

std::string thirdWords(const SurveySummary& thirds, Third third) {
  const std::optional<double> average = thirds.thirdAverage[static_cast<std::size_t>(third)];
  // Returns before margin is dereferenced below, so that only a third with an average reaches it.
  if (!average) return "no reading obtained";
  const double above = *margin(thirds, third);
  // The distance is rounded before it is compared with zero, so 0.04 above reads "at the
  // maintenance-planning level" and not "0.0 above" it. A margin of -2.3 reads "2.3 below", the
  // sign going into the word.
  const std::string distance = roundedText(std::abs(above), 1);
  const std::string where = distance == "0.0" ? "at the maintenance-planning level"
                                              : distance + (above > 0 ? " above" : " below") +
                                                    " the maintenance-planning level";
  return roundedText(*average, 1) + " Mu, " + where;
}

// Whether an outside reading took part in this average: it must be of the same run, and both end
// points of the segment count as inside.
bool holdsOutsideReading(const SegmentAverage& segment, const EvaluationSummary& findings) {
  return std::ranges::any_of(findings.outsideReadings, [&](const OutsideReading& reading) {
    return reading.run == segment.run && reading.point >= segment.firstPoint &&
           reading.point <= segment.lastPoint;
  });
}

CoverSection summary(const TestDataSet& data, const SurveySummary& thirds,
                     const EvaluationSummary& findings) {
  // Stands when findings.lowestAverage is empty.
  std::string lowest = "none: no 500-foot stretch has every reading obtained";
  if (const std::optional<SegmentAverage>& segment = findings.lowestAverage) {
    const std::string run =
        data.testType == TestType::single ? "" : runLabelText(data, segment->run) + " ";
    lowest = number(segment->average) + " Mu over 500 ft, " + run + "from " +
             feet(segment->fromFt, segment->toFt);
    if (holdsOutsideReading(*segment, findings)) {
      lowest += ", from a reading outside 0 to 99 (listed above)";
    }
  }
  // `rank` is a position in findings.classes, which must hold at least three entries. The words
  // come from the class found there, so length and flag stay together whatever the order.
  const auto length = [&](std::size_t rank) {
    const FlagFindings& found = findings.classes[rank];
    return lengthText(found.lengthFt) + " " + flagWords(found.flag);
  };
  return {"Summary",
          {
              {"First third", {thirdWords(thirds, Third::first)}},
              {"Middle third", {thirdWords(thirds, Third::middle)}},
              {"Last third", {thirdWords(thirds, Third::last)}},
              {"",
               {"A third's average is the mean of all runs' readings in it, readings of 0 left "
                "out."}},
              {"Lowest average", {lowest}},
              {"Flagged length",
               {length(0), length(1),
                length(2) + " (an interval flagged in several runs counts once, by "
                            "its most urgent flag)"}},
          }};
}

}  // namespace

std::string runPlaceWords(const TestDataSet& data, int run) {
  if (data.testType == TestType::single) return "single test run";
  const std::string label(trimmed(data.runLabel[run], " "));
  if (label == "C/L") return "on the centerline";
  // The size is tested first, since size() - 2 would wrap round on a shorter label. In "10'L" the
  // apostrophe is the last character but one and the side is the last.
  if (label.size() < 3 || label[label.size() - 2] != '\'') return "";
  const char side = label.back();
  if (side != 'L' && side != 'R') return "";
  const std::string sideWords = side == 'L' ? "left of the centerline" : "right of the centerline";
  // The label holds the last two characters of the distance only: "00" is 100 feet or more,
  // ".5" a distance with a fraction.
  const std::string distance(trimmed(label.substr(0, label.size() - 2), " "));
  // Emptiness is tested apart because all_of is true for an empty range. "5'R" gives "5 ft right
  // of the centerline"; ".5'R" and "00'R" give the side only.
  const bool whole = !distance.empty() &&
                     std::ranges::all_of(distance, [](char c) { return c >= '0' && c <= '9'; });
  if (!whole || distance == "00") return sideWords;
  return distance + " ft " + sideWords;
}

std::string lengthText(double feet) {
  // Works on the absolute value so that a minus sign is not counted as a digit; it is put back at
  // the end.
  std::string digits = fileNumberText(std::abs(feet));
  const std::size_t point = std::min(digits.find('.'), digits.size());
  // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
  // 1234,567 and then 1,234,567. The test is > 3, so 500 gets no leading comma.
  for (std::size_t at = point; at > 3; at -= 3) digits.insert(at - 3, ",");
  return (feet < 0 ? "-" : "") + digits + " ft";
}

CoverText coverText(const EvaluatedSurvey& survey, const SurveySummary& thirds,
                    const EvaluationSummary& findings) {
  const TestDataSet& data = survey.data;
  CoverText text;
  text.title = "Runway friction survey";
  text.subtitle = orNone(cp437::toUtf8(survey.settings.airportName), "Airport not given") +
                  ", runway " + orNone(cp437::toUtf8(data.runway), "not given") + ", " +
                  survey.date;
  text.sections = {identification(survey, findings), levelsAndFlags(findings),
                   flaggedStretches(data, findings), outsideReadings(data, findings),
                   summary(data, thirds, findings)};
  return text;
}

}  // namespace musurvey

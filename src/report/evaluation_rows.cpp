/*
 * Turns an evaluation summary into the text rows shown above the destination question.
 * evaluationRows builds them from the top down, one helper forming each row, and fits them to the
 * width last. Figures share one number form, and a stretch, average or outside reading is placed
 * by its run label and distances. Lists are shortened between items, so a distance is not broken
 * in the middle.
 */
#include "report/evaluation_rows.h"

#include <string_view>

#include "text/number_forms.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

// A number as the screen writes it, without the blank of its sign.
std::string figure(float value) {
  std::string text = numberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string distances(float fromFt, float toFt) {
  return figure(fromFt) + "-" + figure(toFt);
}

// The run's label as the report heads its column ("10'L", "C/L"); nothing for the single run.
std::string runPlace(const TestDataSet& data, int run, float fromFt, float toFt) {
  const std::string_view label = trimmed(data.runLabel[run], " ");
  return (label.empty() ? std::string() : std::string(label) + " ") + distances(fromFt, toFt);
}

std::string capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string cutToWidth(std::string text) {
  // Keeps 68 characters and adds the three dots, which makes exactly 71.
  if (text.size() > evaluationRowWidth) text = text.substr(0, evaluationRowWidth - 3) + "...";
  return text;
}

// `lead` and as many of the items as fit the row, ", " between them; ", ..." (or "..." after the
// lead alone) where some are left out.
std::string listWithin(std::string lead, const std::vector<std::string>& items) {
  constexpr std::string_view more = ", ...";
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string next = (i == 0 ? "" : ", ") + items[i];
    // Holds back five characters for ", ..." while items remain, so the mark still fits if the
    // next item does not. With a lead of 31 and three items of 13, the row grows to 44 and then
    // 59; the third would make 74, so the row ends at 64 with the mark.
    const std::size_t reserve = i + 1 < items.size() ? more.size() : 0;
    if (lead.size() + next.size() + reserve > evaluationRowWidth) {
      return lead + (i == 0 ? std::string(more.substr(2)) : std::string(more));
    }
    lead += next;
  }
  return lead;
}

std::string surveyRow(const TestDataSet& data, const EvaluationSummary& summary) {
  std::string rest;
  if (!speedWord(data.speed).empty()) rest += "  " + std::string(speedWord(data.speed)) + " MPH";
  rest +=
      "  LEVELS " + figure(summary.maintenancePlanningLevel) + " / " + figure(summary.minimumLevel);
  rest += "  " + std::to_string(summary.runs) + (summary.runs == 1 ? " RUN" : " RUNS");
  if (summary.points > 0) rest += "  " + distances(summary.fromFt, summary.toFt) + " FT";
  // A long runway text gives way to the figures.
  std::string runway = "RUNWAY " + data.runway;
  // Zero when the figures alone fill the row, which avoids an unsigned wraparound. With 50
  // characters of figures the room is 21: a longer runway text keeps 18 and gets the dots.
  const std::size_t room = evaluationRowWidth > rest.size() ? evaluationRowWidth - rest.size() : 0;
  if (runway.size() > room) runway = room > 3 ? runway.substr(0, room - 3) + "..." : "";
  return runway + rest;
}

std::string classTitle(Flag flag) {
  switch (flag) {
    case Flag::immediate:
      return "!! IMMEDIATE ACTION";
    case Flag::corrective:
      return "** CORRECTIVE ACTION";
    case Flag::marginal:
      return "*  MARGINAL";
    case Flag::none:
      break;
  }
  return "";
}

std::string classRow(const TestDataSet& data, const FlagFindings& found) {
  std::string lead = classTitle(found.flag);
  // The longest title has exactly 20 characters, so this only pads, and the lengths of the classes
  // line up. A longer title would lose its end here.
  lead.resize(20, ' ');
  const std::string length = figure(found.lengthFt);
  lead += std::string(length.size() < 6 ? 6 - length.size() : 0, ' ') + length + " FT";
  std::vector<std::string> places;
  for (const FlaggedStretch& stretch : found.stretches) {
    places.push_back(runPlace(data, stretch.run, stretch.fromFt, stretch.toFt));
  }
  return listWithin(places.empty() ? lead : lead + "  ", places);
}

std::string lowestAverageRow(const TestDataSet& data, const EvaluationSummary& summary) {
  // This return must come first: the average is dereferenced below.
  if (!summary.lowestAverage) return "NO 500-FOOT AVERAGE: NO SEGMENT HAS ALL ITS READINGS";
  const SegmentAverage& lowest = *summary.lowestAverage;
  return "LOWEST 500-FOOT AVERAGE " + figure(lowest.average) + " AT " +
         runPlace(data, lowest.run, lowest.fromFt, lowest.toFt);
}

std::string outsideRow(const TestDataSet& data, const EvaluationSummary& summary) {
  const std::size_t count = summary.outsideReadings.size();
  std::vector<std::string> readings;
  for (const OutsideReading& outside : summary.outsideReadings) {
    readings.push_back(runPlace(data, outside.run, outside.fromFt, outside.toFt) + " " +
                       figure(outside.reading));
  }
  // The count covers all outside readings, including those the list has no room to show.
  return listWithin(
      std::to_string(count) + (count == 1 ? " READING" : " READINGS") + " OUTSIDE 0 TO 99: ",
      readings);
}

}  // namespace

std::vector<EvaluationRow> evaluationRows(const TestDataSet& data,
                                          const EvaluationSummary& summary) {
  std::vector<EvaluationRow> rows;
  rows.push_back({2, surveyRow(data, summary)});
  if (summary.anyFlagged()) {
    for (std::size_t c = 0; c < summary.classes.size(); ++c) {
      // The position in classes sets the row: three classes fill rows 4 to 6, and a fourth would
      // land on row 7. Once anything is flagged, a class without stretches still gets its row,
      // showing just its length.
      rows.push_back({4 + static_cast<int>(c), classRow(data, summary.classes[c])});
    }
  } else {
    rows.push_back({4, "NO STRETCH FLAGGED"});
  }
  rows.push_back({7, lowestAverageRow(data, summary)});
  if (!summary.outsideReadings.empty()) rows.push_back({8, outsideRow(data, summary)});
  // Run labels and the runway may hold small letters, so capitals are made here for the whole row.
  // The cut also covers rows that do not fit themselves, such as the lowest average.
  for (EvaluationRow& row : rows) row.text = cutToWidth(capitals(row.text));
  return rows;
}

}  // namespace musurvey

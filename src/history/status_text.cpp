/*
 * Puts runway histories and their statuses into words: a fixed-width overview table, a block of
 * due dates for one runway, and CSV. The small text functions each phrase one part of a status and
 * depend on what runwayStatus guarantees about which optional values are set together. The
 * overview and the CSV both take their row order from statusOrder, and the statuses must stand in
 * the same order as the histories, since one index is used for both.
 */
#include "history/status_text.h"

#include <cstdio>

#include "history/history_text.h"
#include "text/printable_text.h"

namespace musurvey {
namespace {

std::string dateOrDash(const std::optional<CalendarDate>& date) {
  return date ? isoDateText(*date) : "-";
}

std::string dateOrEmpty(const std::optional<CalendarDate>& date) {
  return date ? isoDateText(*date) : "";
}

std::string landingsText(int landings) {
  return std::to_string(landings) + (landings == 1 ? " landing a day" : " landings a day");
}

// The values go through C variable arguments, so strings have to be passed as c_str(). snprintf
// returns the length the full text would have had, hence the min: text beyond 511 characters is
// cut. A negative result, an error, appends nothing.
template <class... Values>
void appendFormatted(std::string& out, const char* format, Values... values) {
  char line[512];
  const int length = std::snprintf(line, sizeof line, format, values...);
  if (length > 0) out.append(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
}

// Why a runway has no rubber removal due date, by traffic and by friction.
std::string noRemovalReason(const RunwayStatus& status) {
  const std::string friction = "; the planning level not within 5 years";
  // Called only when there is no removal due date. If a removal is recorded all the same, its
  // landings must be missing, because runwayStatus would otherwise have derived a date from them.
  if (!status.lastRemoval) return "no removal recorded" + friction;
  return "no traffic recorded on " + isoDateText(*status.lastRemoval) + friction;
}

}  // namespace

// An empty airport drops the comma as well, leaving just "runway 09L".
std::string runwayTitle(const RunwayHistory& history) {
  return printableText(history.airport) + (history.airport.empty() ? "" : ", ") + "runway " +
         printableText(history.runway);
}

std::string stateText(const RunwayStatus& status) {
  std::string text(stateName(status.state));
  std::string lengths;
  struct Length {
    Flag flag;
    double feet;
  };
  for (const Length& length :
       {Length{Flag::immediate, status.immediateFt}, Length{Flag::corrective, status.correctiveFt},
        Length{Flag::marginal, status.marginalFt}}) {
    // Unflagged lengths are left out; when none remains, the state name stands alone without a
    // colon.
    if (length.feet <= 0) continue;
    lengths += (lengths.empty() ? "" : ", ") + std::string(flagText(length.flag)) + " " +
               fileNumberText(length.feet) + " ft";
  }
  return lengths.empty() ? text : text + ": " + lengths;
}

std::string nextSurveyText(const RunwayStatus& status) {
  if (!status.nextSurveyDue) {
    return "none: traffic is not recorded by " + isoDateText(status.newestSurvey);
  }
  // landings can be dereferenced here, since runwayStatus sets a next survey date only from a
  // known number of landings.
  return isoDateText(*status.nextSurveyDue) + " (" + landingsText(*status.landings) +
         ": a survey every " + intervalText(surveyInterval(*status.landings)) + ")";
}

std::string removalText(const RunwayStatus& status, const CalendarDate& asOf) {
  if (!status.removalDue) return "none: " + noRemovalReason(status);
  std::string text = isoDateText(*status.removalDue);
  // Due by traffic implies that both the last removal and its landings are set, as the text below
  // needs.
  if (status.removalDueBy == RemovalDueBy::traffic) {
    return text + " by traffic, " + landingsText(*status.removalLandings) + " (" +
           intervalText(rubberRemovalInterval(*status.removalLandings)) + " after " +
           isoDateText(*status.lastRemoval) + ")";
  }
  const std::string_view by = removalDueByName(status.removalDueBy);
  // Cuts the first word from the name, since the sentence already says "by friction": "friction
  // first third" becomes "first third".
  text += " by friction, " + std::string(by.substr(by.find(' ') + 1));
  // Tested before the estimate wording: the due date is then the newest survey's own date, not an
  // estimate, and would read as "already past" whenever the as-of date is later.
  if (status.belowPlanningLevel) return text + " (below the planning level now)";
  return text +
         (alreadyPast(*status.removalDue, asOf) ? " (estimate, already past)" : " (estimate)");
}

// Three cases are kept apart: empty means nothing could be dated, 0 that no due date has passed,
// and a positive number counts the days.
std::string overdueText(const RunwayStatus& status) {
  if (!status.overdueDays) return "no due date";
  if (*status.overdueDays == 0) return "nothing overdue";
  return std::to_string(*status.overdueDays) + (*status.overdueDays == 1 ? " day" : " days");
}

// One status for each history, in the same order, as statusOrder and the overview expect.
std::vector<RunwayStatus> runwayStatuses(std::span<const RunwayHistory> histories) {
  std::vector<RunwayStatus> statuses;
  statuses.reserve(histories.size());
  for (const RunwayHistory& history : histories) statuses.push_back(runwayStatus(history));
  return statuses;
}

std::vector<OverviewLine> statusOverviewLines(std::span<const RunwayHistory> histories,
                                              std::span<const RunwayStatus> statuses) {
  std::vector<OverviewLine> lines;
  if (histories.empty()) return lines;
  // The second member of a line is the index of its runway in histories. It is left empty for the
  // title and the column heads, which belong to no runway.
  lines.push_back(
      {"Status as of " + isoDateText(histories.front().asOf) + ", most urgent first:", {}});
  // Shared by the heads and the rows, so a change of a column width reaches both. The minus signs
  // align text to the left; the days overdue stand to the right.
  const char* format = "%-24s %-10s %-10s %-10s %-11s %-20s %7s";
  std::string header;
  appendFormatted(header, format, "runway", "state", "newest", "survey due", "removal due", "by",
                  "overdue");
  lines.push_back({header, {}});
  for (std::size_t i : statusOrder(histories, statuses)) {
    const RunwayHistory& history = histories[i];
    const RunwayStatus& status = statuses[i];
    const std::string name = printableText(history.airport) +
                             (history.airport.empty() ? "" : ", ") + printableText(history.runway);
    const std::string by(removalDueByName(status.removalDueBy));
    // A name wider than its column stands on a line of its own, the figures under it.
    const bool wide = name.size() > 24;
    // Both lines of a wide name carry the same index, so either one leads to the runway.
    if (wide) lines.push_back({name, i});
    std::string line;
    // The temporary strings behind these c_str() pointers live until the whole call ends. Storing
    // such a pointer in a variable first would leave it dangling.
    appendFormatted(
        line, format, wide ? "" : name.c_str(), std::string(stateName(status.state)).c_str(),
        isoDateText(status.newestSurvey).c_str(), dateOrDash(status.nextSurveyDue).c_str(),
        dateOrDash(status.removalDue).c_str(), by.empty() ? "-" : by.c_str(),
        status.overdueDays ? std::to_string(*status.overdueDays).c_str() : "-");
    lines.push_back({line, i});
  }
  return lines;
}

std::string statusOverviewText(std::span<const RunwayHistory> histories,
                               std::span<const RunwayStatus> statuses) {
  std::string out;
  for (const OverviewLine& line : statusOverviewLines(histories, statuses)) out += line.text + "\n";
  return out;
}

// The status must be the one computed from this history; the as-of date comes from the history and
// the rest from the status.
std::string dueText(const RunwayHistory& history, const RunwayStatus& status) {
  std::string out = "Due as of " + isoDateText(history.asOf) + ":\n";
  appendFormatted(out, "  %-15s %s\n", "next survey", nextSurveyText(status).c_str());
  appendFormatted(out, "  %-15s %s\n", "rubber removal", removalText(status, history.asOf).c_str());
  appendFormatted(out, "  %-15s %s\n", "overdue", overdueText(status).c_str());
  appendFormatted(out, "  %-15s %s %s\n", "newest survey", isoDateText(status.newestSurvey).c_str(),
                  stateText(status).c_str());
  return out;
}

// Computes the statuses itself, so unlike the overview it needs only the histories.
std::string statusCsv(std::span<const RunwayHistory> histories) {
  const std::vector<RunwayStatus> statuses = runwayStatuses(histories);
  std::string out(statusCsvHeader);
  out += "\r\n";
  CsvRow row(out);
  for (std::size_t i : statusOrder(histories, statuses)) {
    const RunwayStatus& status = statuses[i];
    row << histories[i].airport << histories[i].runway << isoDateText(status.newestSurvey)
        << stateName(status.state);
    for (const std::optional<double>& margin : status.margins) {
      // A third without a margin still writes an empty field, which keeps the later columns in
      // place.
      row << (margin ? roundedText(*margin, 1) : "");
    }
    // Missing dates are empty fields here, where the overview table shows a dash.
    row << dateOrEmpty(status.nextSurveyDue) << dateOrEmpty(status.removalDue)
        << removalDueByName(status.removalDueBy)
        << (status.overdueDays ? std::to_string(*status.overdueDays) : "");
    row.end();
  }
  return out;
}

}  // namespace musurvey

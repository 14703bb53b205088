#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/runway_status.h"

// The written forms of what is due on each runway: the overview that opens the text output, the
// lines of a runway's own section, and the comma-separated file of --status.
namespace musurvey {

inline constexpr std::string_view statusCsvHeader =
    "airport,runway,newest_survey,state,first_third_margin,middle_third_margin,last_third_margin,"
    "next_survey_due,rubber_removal_due,removal_due_by,overdue_days";

// "LAKESIDE REGIONAL, runway 09", or "runway 09" without an airport.
std::string runwayTitle(const RunwayHistory& history);

// "corrective: ** 2500 ft, * 2500 ft"; "none".
std::string stateText(const RunwayStatus& status);

// "2027-02-16 (45 landings a day: a survey every 3 months)", or "none: " and why.
std::string nextSurveyText(const RunwayStatus& status);

// "2026-08-02 by traffic, 45 landings a day (6 months after 2026-02-02)", "2026-12-13 by
// friction, first third (estimate)", or "none: " and why.
std::string removalText(const RunwayStatus& status, const CalendarDate& asOf);

// "121 days overdue", "nothing overdue", or "no due date".
std::string overdueText(const RunwayStatus& status);

// A line of the overview, and the runway (an index into the histories) it is about.
struct OverviewLine {
  std::string text;
  std::optional<std::size_t> runway;
};

// The overview: the as-of date, the columns' names, then a line per runway (two for a long
// name), most urgent first.
std::vector<OverviewLine> statusOverviewLines(std::span<const RunwayHistory> histories,
                                              std::span<const RunwayStatus> statuses);

// The overview's lines, each ending with LF.
std::string statusOverviewText(std::span<const RunwayHistory> histories,
                               std::span<const RunwayStatus> statuses);

// The lines of a runway's section that say what is due. LF line ends.
std::string dueText(const RunwayHistory& history, const RunwayStatus& status);

// One row per runway, most urgent first; CR LF line ends.
std::string statusCsv(std::span<const RunwayHistory> histories);

// The status of each history, in its order.
std::vector<RunwayStatus> runwayStatuses(std::span<const RunwayHistory> histories);

}  // namespace musurvey

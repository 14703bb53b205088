#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "history/runway_trend.h"
#include "survey/survey_forms.h"

// The written forms of a runway's history: the plain-text table for a terminal or a printout,
// and the two comma-separated files for spreadsheets and records systems.
namespace musurvey {

// A number rounded to `decimals` places (one for means and margins, two for slopes); a value that
// rounds to zero is written without a minus sign.
std::string roundedText(double value, int decimals);

// "first", "middle" or "last".
std::string_view thirdName(Third third);

// What a third's trend says of a level ("planning" or "minimum"): "reaches the planning level
// about 2027-01-14 (estimate)", "... (estimate, already past)", "reaches the minimum level: not
// within 5 years", "below the planning level now"; empty when the line does not fall.
std::string levelText(LevelReach reach, const std::optional<CalendarDate>& date,
                      const CalendarDate& asOf, std::string_view level);

// The status of every runway (what is due, most urgent first), then per airport and runway a
// table of its surveys, its trend lines and what is due, within 100 columns; then "2 files
// skipped" when survey files were skipped. Lines end with LF.
std::string historyText(std::span<const RunwayHistory> histories, int skippedFiles);

// One runway's part of historyText: its table, trend lines and what is due.
std::string runwayHistoryText(const RunwayHistory& history);

// The same with the table's rows of the surveys from `firstRow` (an index of history.surveys, the
// oldest first) on only, and the line `leftOut`, when not empty, where the older surveys' rows
// would stand: for a drawing that cannot hold every row.
std::string runwayHistoryText(const RunwayHistory& history, std::size_t firstRow,
                              std::string_view leftOut);

inline constexpr std::string_view surveysCsvHeader =
    "airport,runway,date,speed,device_number,interval_ft,test_type,runs,from_ft,to_ft,"
    "first_third_mu,middle_third_mu,last_third_mu,first_third_margin,middle_third_margin,"
    "last_third_margin,lowest_average,lowest_average_from_ft,immediate_action_ft,"
    "corrective_action_ft,marginal_ft,survey_file";

inline constexpr std::string_view trendCsvHeader =
    "airport,runway,speed,third,surveys,first_date,last_date,slope_per_year,newest_margin,"
    "estimated_planning_level_date,estimated_minimum_level_date,cycle_start,cycle_start_by,"
    "left_out";

// Writes the fields of comma-separated rows into `out`, each in quotes when it needs them.
class CsvRow {
 public:
  explicit CsvRow(std::string& out) : out_(out) {}
  CsvRow& operator<<(std::string_view field);
  void end();  // CR LF, as in the survey file

 private:
  std::string& out_;
  bool first_ = true;
};

// One row per survey (`--csv`), and one row per runway and third (`--trend`); CR LF line ends as
// in the survey file.
std::string surveysCsv(std::span<const RunwayHistory> histories);
std::string trendCsv(std::span<const RunwayHistory> histories);

}  // namespace musurvey

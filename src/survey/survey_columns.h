#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The columns of a survey file, in the order the program writes them, and what each use of the
// file needs of them.
namespace musurvey {

enum class SurveyColumn : std::uint8_t {
  airport,
  device,
  device_number,
  speed,
  interval_ft,
  maintenance_planning_level,
  minimum_level,
  date,
  runway,
  note,
  test_type,
  run,
  location,
  point,
  from_ft,
  to_ft,
  reading,
  average,
  flag,
};
inline constexpr std::size_t surveyColumnCount = 19;

// What a survey file is read for. A survey to be evaluated needs its readings; the levels,
// averages and flags are worked out again, and the file need not have them. The history and the
// comparison read an evaluated file, as the program writes it: its levels, averages and flags,
// its airport and its date.
enum class SurveyUse : std::uint8_t { toEvaluate, evaluated };

// What a use needs of a column.
enum class ColumnNeed : std::uint8_t {
  always,     // every survey file has it
  evaluated,  // an evaluated file has it; a file to be evaluated may
  optional,   // read when present
  unused,     // written for spreadsheets, never read back (the device's name: its number says it)
};

struct ColumnEntry {
  std::string_view name;
  ColumnNeed need;
};

// In the order of SurveyColumn.
inline constexpr std::array<ColumnEntry, surveyColumnCount> surveyColumns = {{
    {"airport", ColumnNeed::evaluated},       {"device", ColumnNeed::unused},
    {"device_number", ColumnNeed::always},    {"speed", ColumnNeed::always},
    {"interval_ft", ColumnNeed::always},      {"maintenance_planning_level", ColumnNeed::evaluated},
    {"minimum_level", ColumnNeed::evaluated}, {"date", ColumnNeed::evaluated},
    {"runway", ColumnNeed::always},           {"note", ColumnNeed::optional},
    {"test_type", ColumnNeed::always},        {"run", ColumnNeed::always},
    {"location", ColumnNeed::always},         {"point", ColumnNeed::always},
    {"from_ft", ColumnNeed::always},          {"to_ft", ColumnNeed::always},
    {"reading", ColumnNeed::always},          {"average", ColumnNeed::evaluated},
    {"flag", ColumnNeed::evaluated},
}};

// The column's name in the header row ("device_number").
constexpr std::string_view columnName(SurveyColumn column) {
  return surveyColumns[static_cast<std::size_t>(column)].name;
}

// Whether a file read for `use` must have the column.
constexpr bool required(SurveyColumn column, SurveyUse use) {
  const ColumnNeed need = surveyColumns[static_cast<std::size_t>(column)].need;
  return need == ColumnNeed::always ||
         (need == ColumnNeed::evaluated && use == SurveyUse::evaluated);
}

}  // namespace musurvey

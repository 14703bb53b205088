#pragma once

// How gtest shows the program's values when a check fails: what they hold, in words, instead of
// a dump of their bytes. The test executable includes this header in every file
// (CMakeLists.txt), so that every check of a type prints it the same way.

#include <ostream>
#include <type_traits>

#include "errors/step_trap.h"
#include "journal/journal_format.h"
#include "platform/clock.h"
#include "platform/terminal.h"
#include "records/saved_output.h"
#include "records/session_settings.h"
#include "records/test_data_set.h"
#include "text/screen_model.h"
#include "text/text_file.h"
#include "text/text_items.h"

namespace musurvey {

// The identification, the levels, the layout and, for every run up to runCount, its label and
// its readings with their flags and averages up to maxPointCount.
void PrintTo(const TestDataSet& data, std::ostream* out);
void PrintTo(const SessionSettings& settings, std::ostream* out);
void PrintTo(const JournalSettings& settings, std::ostream* out);
// The file's name, read position and bytes, line ends made visible.
void PrintTo(const InputFile& file, std::ostream* out);
void PrintTo(const CalendarDate& date, std::ostream* out);
// Its kind by number, where it went and, for a printed report, what the port reached.
void PrintTo(const SavedOutput& output, std::ostream* out);
void PrintTo(const Cell& cell, std::ostream* out);
void PrintTo(const Key& key, std::ostream* out);
void PrintTo(const FatalSignal& fatal, std::ostream* out);
void PrintTo(const TrapFailure& failure, std::ostream* out);
// A flag by its text as the report prints it ("none" for the empty one).
void PrintTo(Flag flag, std::ostream* out);
void PrintTo(NumberItem::Status status, std::ostream* out);

// Any other enumeration of the program by its number (gtest prints what can be streamed).
template <typename Enumeration>
requires std::is_enum_v<Enumeration> std::ostream& operator<<(std::ostream& out,
                                                              Enumeration value) {
  return out << static_cast<long long>(static_cast<std::underlying_type_t<Enumeration>>(value));
}

}  // namespace musurvey

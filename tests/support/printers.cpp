/*
 * Writes the program's values as readable text for gtest's failure messages. The PrintTo overloads
 * stand in the namespace of the types they print, where gtest finds them by argument-dependent
 * lookup and prefers them to its own printing. Most texts pass through `quoted`, which makes
 * blanks and control characters visible.
 */
#include "support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "report/report_fields.h"

namespace musurvey {
namespace {

std::string quoted(const std::string& text) {
  // gtest's own string printing adds the quotes and the escapes, so a line end shows as \r\n and
  // an empty text as "".
  return ::testing::PrintToString(text);
}

}  // namespace

// The counts are printed as they are held, even when out of range; only the loops below use
// limited ones.
void PrintTo(const TestDataSet& data, std::ostream* out) {
  *out << "{runway " << quoted(data.runway) << ", note " << quoted(data.operatorNote) << ", speed "
       << quoted(std::string(speedLetter(data.speed))) << " "
       << quoted(std::string(speedWord(data.speed))) << ", levels " << data.maintenancePlanningLevel
       << " and " << data.minimumLevel << ", type "
       << quoted(std::string(testTypeLetter(data.testType))) << ", runs " << data.runCount
       << " (first " << data.firstRun << ", last " << data.lastRun << ", current "
       << data.currentRun << "), points " << data.pointCount << " of " << data.maxPointCount
       << " (current " << data.currentPoint << ")";
  // Slot 0 is not printed and the last index is pointSlots - 1. The limit keeps the loops inside
  // the arrays when a failing check holds a wild count; a negative one becomes 0 and prints no
  // intervals.
  const int points = std::clamp(data.maxPointCount, 0, pointSlots - 1);
  *out << "\n  intervals:";
  for (int p = 1; p <= points; ++p)
    *out << " " << data.intervalStart[p] << "-" << data.intervalEnd[p];
  // The same limit for the runs, so that a wrong runCount can still be shown in the message.
  const int runs = std::clamp(data.runCount, 0, runSlots - 1);
  for (int r = 1; r <= runs; ++r) {
    *out << "\n  run " << r << " " << quoted(data.runLabel[r]) << " at " << data.runOffset[r]
         << ": readings";
    // The flag's text follows its reading without a blank, so 38 with the corrective flag shows as
    // 38**.
    for (int p = 1; p <= points; ++p)
      *out << " " << data.reading[r][p] << flagText(data.flag[r][p]);
    *out << "; averages";
    for (int p = 1; p <= points; ++p) *out << " " << data.average[r][p];
  }
  *out << "}";
}

void PrintTo(const SessionSettings& settings, std::ostream* out) {
  *out << "{configured " << quoted(settings.configured ? "1" : "0") << ", airport "
       << quoted(settings.airportName) << ", device " << settings.deviceNumber << " "
       << quoted(settings.deviceName) << ", path " << quoted(settings.dataPath) << ", interval "
       << settings.averagingInterval << ", printer port " << quoted(settings.printerPort) << "}";
}

void PrintTo(const JournalSettings& settings, std::ostream* out) {
  *out << "{airport " << quoted(settings.airportName) << ", device " << settings.deviceNumber << " "
       << quoted(settings.deviceName) << ", interval " << settings.averagingInterval << ", path "
       << quoted(settings.dataPath) << "}";
}

// The position stands beside the size, so a file read to its end shows equal numbers, such as "at
// byte 3 of 3".
void PrintTo(const InputFile& file, std::ostream* out) {
  *out << "{" << quoted(file.name) << " at byte " << file.position << " of " << file.bytes.size()
       << ": " << quoted(file.bytes) << "}";
}

void PrintTo(const CalendarDate& date, std::ostream* out) {
  *out << dateText(date);
}

void PrintTo(const SavedOutput& output, std::ostream* out) {
  *out << "{kind " << static_cast<int>(output.kind) << ", " << output.where;
  // An empty destination is left out together with its comma.
  if (!output.destination.empty()) *out << ", " << output.destination;
  *out << "}";
}

// The character is cast to char so that gtest shows it as a character. The colours go through int
// because a stream writes a char-sized number as a character.
void PrintTo(const Cell& cell, std::ostream* out) {
  *out << "{" << ::testing::PrintToString(static_cast<char>(cell.character)) << " in colour "
       << int{cell.foreground} << " on " << int{cell.background} << "}";
}

void PrintTo(const Key& key, std::ostream* out) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when a kind is added. The same holds for the switch over NumberItem::Status.
  switch (key.kind) {
    case Key::Kind::character:
      *out << "key " << ::testing::PrintToString(static_cast<char>(key.character));
      return;
    case Key::Kind::backspace:
      *out << "Backspace";
      return;
    case Key::Kind::enter:
      *out << "RETURN";
      return;
  }
}

void PrintTo(const FatalSignal& fatal, std::ostream* out) {
  *out << "fatal error " << fatal.errorNumber << " in " << fatal.statement;
}

void PrintTo(const TrapFailure& failure, std::ostream* out) {
  *out << "error " << failure.errorNumber << " in " << failure.statement
       << " while the trap was busy";
}

// Being an exact match for Flag, this is chosen over the header's general operator for
// enumerations, which would print a number.
void PrintTo(Flag flag, std::ostream* out) {
  if (flag == Flag::none) {
    *out << "none";
  } else {
    *out << '"' << flagText(flag) << '"';
  }
}

void PrintTo(NumberItem::Status status, std::ostream* out) {
  switch (status) {
    case NumberItem::Status::valid:
      *out << "valid";
      return;
    case NumberItem::Status::invalid:
      *out << "invalid";
      return;
    case NumberItem::Status::overflow:
      *out << "overflow";
      return;
  }
}

}  // namespace musurvey

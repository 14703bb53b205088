#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace musurvey {

// The data set journal: the answers of one data set, each line made durable before the program
// acts on it, so that a data set cut short by a crash, a kill or a power cut can be replayed.
// Code page 437 text with CR LF line ends:
//
//   MUSURVEY DATA SET JOURNAL VERSION 1
//   DATE 12-22-2026 14:02:11             when the data set was begun
//   AIRPORT KENNEDY INTERNATIONAL        the settings it is typed with
//   DEVICE 2
//   DEVICE NAME ML AVIATION MU-METER
//   INTERVAL 500
//   PATH C:\MUDATA
//   CHECK 1C291CA3                       CRC-32 of every byte before this line
//   ANSWER 5E6F7A8B 12-22-2026 14:02:19 09L
//   ANSWER 0A6B2F11 12-22-2026 14:02:25 DRY, 22 C
//   SAVE 7D0C41E2 12-22-2026 01 C:\MUDATA     the report about to be claimed
//
// A save line, written once the answers are all there and before the report is put in place,
// holds the CRC-32 of what follows it, the save's date, the sequence number of the report's
// name and the data path it goes to: a resume finds that report and completes its save. A
// journal written before save lines existed has none and reads as it always did.
// An answer line holds the CRC-32 of what follows it, the time it was saved and the answer as
// typed, blanks included. Texts keep every byte but the control bytes (0 to 31 and 127), which
// are written as "^" and the character 64 away ("^M" for a carriage return), and "^" itself,
// written "^^": no text can break a line or be read two ways.
inline constexpr int journalFormatVersion = 1;

// The settings that give a data set's answers their meaning (the levels, the distances, where the
// report goes, what it is headed with).
struct JournalSettings {
  std::string airportName;
  std::string deviceName;
  float deviceNumber = 0;
  float averagingInterval = 0;
  std::string dataPath;
  bool operator==(const JournalSettings&) const = default;
};

struct JournalAnswer {
  std::string text;
  LocalTime saved;
};

// The report a save was about to put in place: its date, the sequence number of its name and
// the data path it goes to.
struct JournalSave {
  CalendarDate date;
  int sequence = 0;
  std::string dataPath;
  bool operator==(const JournalSave&) const = default;
};

// The first lines of a journal, up to and with its check line.
std::string journalHeader(const JournalSettings& settings, const LocalTime& begun);

// One answer line with its line end.
std::string journalAnswerLine(std::string_view answer, const LocalTime& saved);

// One save line with its line end.
std::string journalSaveLine(const JournalSave& save);

// What a journal file holds.
struct JournalContents {
  enum class Kind {
    // Nothing to resume and nothing lost: an empty file, or one cut off before its first answer
    // was whole (the first write holds the header and the first answer together).
    noAnswers,
    // Not a journal of this version, or damaged before its end.
    unreadable,
    // The header and at least one answer.
    answers,
  };
  Kind kind = Kind::noAnswers;
  JournalSettings settings;
  LocalTime begun;
  std::vector<JournalAnswer> answers;
  // The last save line, when the data set's save had begun to claim its report.
  std::optional<JournalSave> save;
  // The bytes up to the end of the last whole answer or save line. A last line cut short by a crash
  // (no line end, or a check that fails) lies beyond it and counts as never written.
  std::size_t wholeLength = 0;
};

JournalContents readJournal(std::string_view bytes);

}  // namespace musurvey

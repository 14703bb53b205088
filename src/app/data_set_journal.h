#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/error_trap.h"
#include "journal/journal_format.h"
#include "session/session.h"

namespace musurvey {

inline constexpr const char* journalFileName = "DATASET.JNL";
inline constexpr const char* setAsideFileName = "DATASET.BAK";
// The largest journal read back: the largest data set takes some tens of kilobytes, even with
// many answers typed again; a larger file is refused as a bad file instead of being read whole.
inline constexpr std::size_t largestJournalFile = 16 << 20;

// The data set journal in the current directory (journal/journal_format.h). While it keeps a data
// set, every answer read from the keyboard is on the disk before the question that asked it goes
// on; answers to the trap's own prompts are not kept. Its file steps run under the trap like
// every other file step. When the trap goes on past one (a refused access), the journal keeps no
// more answers of that data set: what it holds stays a whole beginning of them.
class DataSetJournal {
 public:
  DataSetJournal(Session& session, const ErrorTrap& trap);
  ~DataSetJournal();
  DataSetJournal(const DataSetJournal&) = delete;
  DataSetJournal& operator=(const DataSetJournal&) = delete;

  // Keeps the answers of a new data set, typed with the session's settings as they stand now;
  // the first answer writes the file anew, replacing whatever it held.
  void keepNewDataSet();
  // Keeps the answers after those of the journal that was read, for the resumed data set.
  void keepAfter(const JournalContents& contents);
  // Keeps no more answers: the re-entry question has had its last one, or the data set is over.
  void stopKeeping();
  // Keeps no answers of the data set about to start, and holds no journal file of it.
  void keepNothing();

  // What the journal file holds: no bytes when there is none. Not `read` when the trap went on
  // past the read (a refused access, a file too large for a journal): the file is then left as
  // it is, and no journal is kept beside it.
  struct Found {
    bool read = false;
    std::optional<std::string> bytes;
  };
  Found read();
  // Puts the bytes in place of DATASET.BAK, then removes the journal; false, with the journal
  // left as it is, when the trap went on past a step of that.
  bool setAside(const std::string& bytes);
  // Removes the journal once its data set is reported, if it holds that data set.
  void remove();

 private:
  void keep(const std::string& answer);
  void deleteJournal();

  Session& session_;
  const ErrorTrap& trap_;
  bool keeping_ = false;  // the answers read from the keyboard go into the file
  JournalSettings settings_;
  // The bytes of the file that hold whole lines of the data set in progress; none while the
  // file holds none of its answers (the next answer kept then writes the file anew).
  std::size_t size_ = 0;
};

// The settings a journal records, taken from the session's.
JournalSettings journalSettingsOf(const SessionSettings& settings);
// Puts the settings a journal records in place of the session's; the others stay.
void applyJournalSettings(SessionSettings& to, const JournalSettings& from);

}  // namespace musurvey

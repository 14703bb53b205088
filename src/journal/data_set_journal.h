#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "journal/journal_format.h"
#include "journal/save_record.h"
#include "session/session.h"

namespace musurvey {

inline constexpr const char* journalFileName = "DATASET.JNL";
inline constexpr const char* setAsideFileName = "DATASET.BAK";
// The largest journal read back: the largest data set takes some tens of kilobytes, even with
// many answers typed again; a larger file is none that this system wrote, and is left alone.
inline constexpr std::size_t largestJournalFile = 16 << 20;

// The data set journal in the current directory (journal/journal_format.h). While it keeps a data
// set, every answer read from the keyboard is on the disk before the question that asked it goes
// on: the program hands it every answer the console observes (keep), and the trap's own prompts
// are observed by none.
//
// The journal only protects the operator's work, so it never stops that work: its file steps do
// not go through the error trap. When it cannot keep a data set (its file cannot be written, is
// not a regular file, holds an earlier data set that cannot be set aside, or the directory is not
// this program's), the operator is told so once, at the next answer (keep gives the reason for
// the notice), and the data set goes on without a journal; what the file holds then stays a whole
// beginning of the answers, or is left untouched. The next data set tries again.
class DataSetJournal final : public SaveRecord {
 public:
  explicit DataSetJournal(Session& session);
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

  // What the journal file holds: no bytes when there is none. Not `read` when it cannot be read
  // or is no regular file within the size of a journal (a link, a directory, a FIFO): the file
  // is then left as it is, and this data set is kept in no journal, with the notice.
  struct Found {
    bool read = false;
    std::optional<std::string> bytes;
  };
  Found read();
  // Keeps the bytes under DATASET.BAK, or where that cannot be replaced under the first free
  // name of DATASET.B01 to DATASET.B99, then removes the journal; gives the name used. Nothing
  // when none can be written: the journal then stays untouched, and this data set is kept in no
  // journal, with the notice.
  std::optional<std::string> setAside(const std::string& bytes);
  // Removes the journal once its data set is reported, if it holds that data set.
  void remove();
  // Whether the file holds every answer of the data set in progress, so that a start after this
  // program offers it again.
  bool keepsDataSet() const { return size_ > 0 && !broken_; }

  // The save line of the resumed journal: the report its save was about to put in place.
  std::optional<JournalSave> recordedSave() const override { return recorded_; }
  // A save line after the answers, on the disk before the report is put in place; left out when
  // the journal holds no answers of the data set or cannot be extended.
  void recordSave(const JournalSave& save) override;

  // Keeps an answer just read from the keyboard, while it keeps the data set. Gives the reason
  // to tell the operator, once, when this data set cannot be kept (journal_notice.h): the
  // answer does not go into the file then.
  std::optional<std::string> keep(const std::string& answer);

 private:
  // Keeps nothing of this data set and tells the operator why at its next answer.
  void keepNothingBecause(std::string reason);
  // Why a journal step that raised the error number failed, in the notice's words.
  std::string reasonFor(int errorNumber);
  bool putAside(const std::string& name, const std::string& bytes, bool replacing);
  void deleteJournal();
  bool directoryHeld() const;

  Session& session_;
  bool keeping_ = false;               // the answers read from the keyboard go into the file
  std::optional<std::string> untold_;  // why this data set has no journal, not yet shown
  JournalSettings settings_;
  // The bytes of the file that hold whole lines of the data set in progress; none while the
  // file holds none of its answers (the next answer kept then writes the file anew).
  std::size_t size_ = 0;
  std::optional<JournalSave> recorded_;  // the save line of the journal resumed
  bool broken_ = false;                  // a line failed: the file takes no more of this data set
  // What a journal held that was done with but could neither be deleted nor emptied.
  std::optional<std::string> passedOver_;
};

// Whether the name is one of DATASET.B01 to DATASET.B99.
bool isNumberedSetAsideName(std::string_view name);

// The settings a journal records, taken from the session's.
JournalSettings journalSettingsOf(const SessionSettings& settings);
// Puts the settings a journal records in place of the session's; the others stay.
void applyJournalSettings(SessionSettings& to, const JournalSettings& from);

}  // namespace musurvey

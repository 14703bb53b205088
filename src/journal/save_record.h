#pragma once

#include <optional>

#include "journal/journal_format.h"

namespace musurvey {

// Where a save notes the report it is about to put in place, so that a save cut short (a crash,
// a kill, a power cut) is completed when its data set is resumed, without a second report: the
// data set journal. It only protects the operator's work, so it never fails a save.
class SaveRecord {
 public:
  // The report that the save of the data set in progress was about to put in place before it
  // was cut short, as the resumed journal recorded it; none for a data set typed anew.
  virtual std::optional<JournalSave> recordedSave() const = 0;
  // Records, durably, the report about to be put in place. Never raises: a record that cannot
  // be kept is left out.
  virtual void recordSave(const JournalSave& save) = 0;

 protected:
  ~SaveRecord() = default;
};

}  // namespace musurvey

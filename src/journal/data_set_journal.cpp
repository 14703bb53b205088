#include "journal/data_set_journal.h"

#include <cstdio>
#include <utility>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "journal/journal_notice.h"

namespace musurvey {
namespace {

// The names a journal is set aside under when DATASET.BAK cannot be replaced.
constexpr int setAsideNumbers = 99;

std::string numberedSetAsideName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "DATASET.B%02d", number);
  return name;
}

}  // namespace

bool isNumberedSetAsideName(std::string_view name) {
  for (int number = 1; number <= setAsideNumbers; ++number) {
    if (name == numberedSetAsideName(number)) return true;
  }
  return false;
}

DataSetJournal::DataSetJournal(Session& session) : session_(session) {}

void DataSetJournal::keepNewDataSet() {
  broken_ = false;
  settings_ = journalSettingsOf(session_.settings);
  size_ = 0;
  recorded_.reset();
  keeping_ = true;
  untold_.reset();
}

void DataSetJournal::keepAfter(const JournalContents& contents) {
  broken_ = false;
  settings_ = contents.settings;
  size_ = contents.wholeLength;
  recorded_ = contents.save;
  keeping_ = true;
  untold_.reset();
}

void DataSetJournal::stopKeeping() {
  keeping_ = false;
  untold_.reset();
}

void DataSetJournal::keepNothing() {
  keeping_ = false;
  untold_.reset();
  size_ = 0;
  recorded_.reset();
}

void DataSetJournal::keepNothingBecause(std::string reason) {
  keepNothing();
  untold_ = std::move(reason);
}

std::string DataSetJournal::reasonFor(int errorNumber) {
  try {
    if (session_.devices.whatHolds(journalFileName) == NameHolds::somethingElse) {
      return journalNotARegularFile;
    }
  } catch (const RaisedError&) {
    // The error number tells what there is to tell.
  }
  return journalFailureReason(errorNumber);
}

std::optional<std::string> DataSetJournal::keep(const std::string& answer) {
  if (untold_) {
    std::optional<std::string> reason = std::move(untold_);
    untold_.reset();
    return reason;
  }
  if (!keeping_) return std::nullopt;
  const LocalTime now = session_.clock.now();
  // The header goes with the first answer in one write: a journal cut short before its first
  // answer is whole holds nothing to lose.
  const bool first = size_ == 0;
  const std::string bytes =
      (first ? journalHeader(settings_, now) : std::string()) + journalAnswerLine(answer, now);
  const std::size_t at = first ? 0 : size_;
  std::string failure;
  if (!directoryHeld()) {
    // Another program may be keeping its own journal under the name now.
    failure = directoryCannotBeLocked;
  } else {
    try {
      session_.devices.extendFile(journalFileName, at, bytes);
    } catch (const RaisedError& error) {
      failure = reasonFor(error.number());
    }
  }
  if (!failure.empty()) {
    // What the file holds stays a whole beginning of the answers: nothing more goes into it.
    keeping_ = false;
    broken_ = true;
    return failure;
  }
  size_ = at + bytes.size();
  return std::nullopt;
}

void DataSetJournal::recordSave(const JournalSave& save) {
  // No journal of this data set to complete a save from, or one that takes no more lines.
  if (size_ == 0 || broken_ || !directoryHeld()) return;
  const std::string line = journalSaveLine(save);
  try {
    session_.devices.extendFile(journalFileName, size_, line);
  } catch (const RaisedError&) {
    // The save goes on unrecorded: a resume then saves the data set anew.
    return;
  }
  size_ += line.size();
}

bool DataSetJournal::directoryHeld() const {
  return !session_.holdsDirectory || session_.holdsDirectory();
}

DataSetJournal::Found DataSetJournal::read() {
  if (!directoryHeld()) {
    keepNothingBecause(directoryCannotBeLocked);
    return {};
  }
  Devices& devices = session_.devices;
  try {
    switch (devices.whatHolds(journalFileName)) {
      case NameHolds::nothing:
        return Found{true, std::nullopt};
      case NameHolds::somethingElse:
        keepNothingBecause(journalNotARegularFile);
        return {};
      case NameHolds::regularFile:
        break;
    }
    std::string bytes = devices.openForReading(journalFileName, largestJournalFile).bytes;
    // A journal this program set aside or reported, and could neither delete nor empty, is not
    // offered again (nor set aside again): the first answer replaces it where it can.
    if (passedOver_ && bytes == *passedOver_) return Found{true, std::nullopt};
    return Found{true, std::move(bytes)};
  } catch (const RaisedError& error) {
    // A regular file is refused (75) when it is larger than any journal, or has just been made
    // something else.
    keepNothingBecause(error.number() == errnum::pathFileAccessError
                           ? journalNotARegularFile
                           : journalFailureReason(error.number()));
    return {};
  }
}

std::optional<std::string> DataSetJournal::setAside(const std::string& bytes) {
  std::optional<std::string> name;
  if (putAside(setAsideFileName, bytes, true)) name = setAsideFileName;
  for (int number = 1; !name && number <= setAsideNumbers; ++number) {
    const std::string numbered = numberedSetAsideName(number);
    if (putAside(numbered, bytes, false)) name = numbered;
  }
  if (!name) {
    keepNothingBecause(journalCannotBeSetAside);
    return std::nullopt;
  }
  deleteJournal();
  return name;
}

bool DataSetJournal::putAside(const std::string& name, const std::string& bytes, bool replacing) {
  Devices& devices = session_.devices;
  OutputFile* file = nullptr;
  try {
    // Only a regular file is replaced; the numbered names only while nothing holds them.
    const NameHolds holds = devices.whatHolds(name);
    if (holds == NameHolds::somethingElse || (!replacing && holds != NameHolds::nothing)) {
      return false;
    }
    file = replacing ? &devices.openForWriting(name) : &devices.openNewForWriting(name);
    file->putText(bytes);
    if (!replacing) {
      if (devices.closeFileAsNew(*file, name)) return true;
    } else {
      devices.closeFile(*file);
      return true;
    }
  } catch (const RaisedError&) {
    // Another name is tried.
  }
  if (file != nullptr) devices.closeAllFiles();  // what was not completed is discarded
  return false;
}

void DataSetJournal::remove() {
  recorded_.reset();
  if (size_ == 0) return;  // a file of another data set, or of nobody, stays
  size_ = 0;
  // Without the lock the file under the name may be another program's journal.
  if (directoryHeld()) deleteJournal();
}

void DataSetJournal::deleteJournal() {
  Devices& devices = session_.devices;
  try {
    // Only a journal that is there is deleted, and never what stands in its place.
    if (devices.whatHolds(journalFileName) == NameHolds::regularFile) {
      devices.deleteFile(journalFileName);
    }
  } catch (const RaisedError&) {
    // A journal that cannot be deleted is emptied, so that it offers nothing again; where that
    // fails too (a read-only file), what it holds is passed over from then on, and the next data
    // set's first answer replaces it where it can.
    try {
      devices.extendFile(journalFileName, 0, {});
    } catch (const RaisedError&) {
      try {
        passedOver_ = devices.openForReading(journalFileName, largestJournalFile).bytes;
      } catch (const RaisedError&) {
      }
    }
  }
}

JournalSettings journalSettingsOf(const SessionSettings& settings) {
  return {settings.airportName, settings.deviceName, settings.deviceNumber,
          settings.averagingInterval, settings.dataPath};
}

void applyJournalSettings(SessionSettings& to, const JournalSettings& from) {
  to.airportName = from.airportName;
  to.deviceName = from.deviceName;
  to.deviceNumber = from.deviceNumber;
  to.averagingInterval = from.averagingInterval;
  to.dataPath = from.dataPath;
}

}  // namespace musurvey

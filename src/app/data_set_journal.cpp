#include "app/data_set_journal.h"

#include "errors/statements.h"
#include "session/run_step.h"

namespace musurvey {

DataSetJournal::DataSetJournal(Session& session, const ErrorTrap& trap)
    : session_(session), trap_(trap) {
  session_.console.observeAnswers([this](const std::string& answer) { keep(answer); });
}

DataSetJournal::~DataSetJournal() {
  session_.console.observeAnswers({});
}

void DataSetJournal::keepNewDataSet() {
  settings_ = journalSettingsOf(session_.settings);
  size_ = 0;
  keeping_ = true;
}

void DataSetJournal::keepAfter(const JournalContents& contents) {
  settings_ = contents.settings;
  size_ = contents.wholeLength;
  keeping_ = true;
}

void DataSetJournal::stopKeeping() {
  keeping_ = false;
}

void DataSetJournal::keepNothing() {
  keeping_ = false;
  size_ = 0;
}

void DataSetJournal::keep(const std::string& answer) {
  if (!keeping_ || trap_.busy()) return;
  Devices& devices = session_.devices;
  const LocalTime now = session_.clock.now();
  // The header goes with the first answer in one write: a journal cut short before its first
  // answer is whole holds nothing to lose.
  const bool first = size_ == 0;
  const std::string bytes =
      (first ? journalHeader(settings_, now) : std::string()) + journalAnswerLine(answer, now);
  const std::size_t at = first ? 0 : size_;
  const bool written = runStep(session_, first ? stmt::startJournal : stmt::journalAnswer, [&] {
    devices.extendFile(journalFileName, at, bytes);
    return true;
  });
  if (!written) {
    keeping_ = false;
    return;
  }
  size_ = at + bytes.size();
}

DataSetJournal::Found DataSetJournal::read() {
  return runStep(session_, stmt::readJournal, [&] {
    if (!session_.devices.fileExists(journalFileName)) return Found{true, std::nullopt};
    return Found{true, session_.devices.openForReading(journalFileName, largestJournalFile).bytes};
  });
}

bool DataSetJournal::setAside(const std::string& bytes) {
  Devices& devices = session_.devices;
  OutputFile* file = runStep(session_, stmt::openSetAside,
                             [&] { return &devices.openForWriting(setAsideFileName); });
  runWriteStep(session_, stmt::writeSetAside, file, [&] { openedFile(file).putText(bytes); });
  const bool closed = runStep(session_, stmt::closeSetAside, [&] {
    devices.closeFile(openedFile(file));
    return true;
  });
  if (!closed) return false;
  deleteJournal();
  return true;
}

void DataSetJournal::remove() {
  if (size_ == 0) return;  // a file of another data set, or of nobody, stays
  size_ = 0;
  deleteJournal();
}

void DataSetJournal::deleteJournal() {
  Devices& devices = session_.devices;
  // Only a journal that is there is deleted: one that is gone already needs no deleting, and its
  // 53 would end the data set the fatal way after its report was written.
  runStep(session_, stmt::removeJournal, [&] {
    if (devices.fileExists(journalFileName)) devices.deleteFile(journalFileName);
  });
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

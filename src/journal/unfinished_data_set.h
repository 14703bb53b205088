#pragma once

#include <optional>
#include <string>

#include "journal/data_set_journal.h"
#include "session/session.h"

namespace musurvey {

// The first step of every data set: when the journal holds an unfinished data set, the resume
// screen offers it. "Y" queues its answers on the console, so that the data set goes on through
// the same dialogue without waiting for keys and leaves the operator where its last answer led;
// it is evaluated and reported with the settings it was typed with, which stand in the session
// for that data set only. "N" sets the journal aside as DATASET.BAK. A journal that cannot be
// read, or whose answers do not replay as a data set, is set aside too, with a notice; none is
// ever applied halfway. Then the journal keeps the answers of the data set.
class DataSetStart {
 public:
  DataSetStart(Session& session, DataSetJournal& journal) : session_(session), journal_(journal) {}

  // Puts the configured settings back where a resumed data set had its own, then offers the
  // unfinished data set, if there is one, and starts keeping the answers.
  void startDataSet();
  // The configuration is read anew (a restart): the settings it gives are the ones to go back to.
  void forgetConfiguredSettings() { configured_.reset(); }
  // The data set was abandoned (a restart, a fatal error): its answers are kept no more, and
  // what was left of a replay is never given to another question.
  void abandonDataSet();

 private:
  void useSettingsOf(const JournalSettings& settings);

  Session& session_;
  DataSetJournal& journal_;
  struct Configured {
    SessionSettings settings;
    std::optional<CalendarDate> counterDay;
  };
  std::optional<Configured> configured_;
};

// Where a journal's answers lead: the runway, how many runs were begun and how many readings
// typed.
struct ReplayProgress {
  std::string runway;
  int runsBegun = 0;
  int readingsTyped = 0;
};

// Replays the answers through the dialogue of a data set, from the runway to the re-entry
// question, on a copy of the session's data set with the journal's settings, away from the
// screen: where they lead, or nothing when they do not replay (an error on the way, or answers
// left after the re-entry question's last one).
std::optional<ReplayProgress> tryReplay(const Session& session, const JournalContents& contents);

}  // namespace musurvey

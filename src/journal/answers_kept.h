#pragma once

#include <optional>
#include <string>

#include "console/console_screen.h"
#include "journal/data_set_journal.h"
#include "journal/journal_notice.h"

namespace musurvey {

// While it stands, every answer the console observes goes to the journal, and the notice the
// journal gives the reason for is shown at once, before the answer goes on to its question.
class AnswersKept {
 public:
  AnswersKept(ConsoleScreen& console, DataSetJournal& journal) : console_(console) {
    console.observeAnswers([&console, &journal](const std::string& answer) {
      if (const std::optional<std::string> reason = journal.keep(answer)) {
        showJournalNotice(console, *reason);
      }
    });
  }
  ~AnswersKept() { console_.observeAnswers({}); }
  AnswersKept(const AnswersKept&) = delete;
  AnswersKept& operator=(const AnswersKept&) = delete;

 private:
  ConsoleScreen& console_;
};

}  // namespace musurvey

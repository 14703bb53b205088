#include "app/data_set_cycle.h"

#include "entry/identification.h"
#include "entry/reading_entry.h"
#include "entry/reentry_screens.h"
#include "journal/answers_kept.h"
#include "journal/data_set_journal.h"
#include "journal/unfinished_data_set.h"
#include "report/destination.h"
#include "settings/start_up_settings.h"

namespace musurvey {
namespace {

void endAfterFatalError(Session& session, ErrorTrap& trap, const CreditLines& credits,
                        const FatalSignal& fatal) {
  writeFatalReport(session, fatal);
  writeCredits(session.console, credits);
  trap.endFatalPath();
}

// Said after a report that failed, before the destination screen comes back.
void askToSendAgain(ConsoleScreen& console) {
  console.writeText("THE DATA SET HAS NOT BEEN SAVED OR PRINTED.", LineEnd::yes);
  console.writeText("", LineEnd::yes);
  console.askText("STRIKE 'RETURN' TO CHOOSE WHERE TO SEND IT", PromptMark::no, LineEnd::yes);
}

// The report of the data set to the destinations chosen. A data set that no journal keeps is
// never dropped: when its report ends in a fatal error or in a failure inside the trap before any
// of it was saved or printed, the error is reported as ever, and the destination screen comes
// back for the same data set (the operator prints it, or tries the disk again once there is
// room). A data set that its journal keeps, or that has been saved or printed, takes the fatal
// path as before.
void reportDataSet(Session& session, ErrorTrap& trap, DataSetJournal& journal) {
  for (;;) {
    const std::size_t reported = session.savedOutputs.size();
    const auto mayBeDropped = [&] {
      return journal.keepsDataSet() || session.savedOutputs.size() != reported;
    };
    try {
      chooseDestination(session, &journal);
      return;
    } catch (const FatalSignal& fatal) {
      if (mayBeDropped()) throw;
      writeFatalReport(session, fatal);
    } catch (const TrapFailure& failure) {
      if (mayBeDropped()) throw;
      writeTrapFailureLine(session, failure);
      session.console.writeText("", LineEnd::yes);
    } catch (const RaisedError& error) {
      if (mayBeDropped()) throw;
      writeFatalReport(session, FatalSignal{error.number(), trap.lastStatement});
    }
    trap.endFatalPath();
    askToSendAgain(session.console);
  }
}

// The stages of one data set; the last ends with a cleared screen and the cursor at row 3,
// column 1, where the credits go. The journal keeps every answer from the runway to the last one
// of the re-entry question, and goes once the report is written to every destination chosen.
void runDataSetStages(Session& session, ErrorTrap& trap, DataSetStart& start,
                      DataSetJournal& journal) {
  start.startDataSet();
  enterIdentification(session);
  enterReadings(session);
  askReentry(session);
  journal.stopKeeping();
  evaluateDataSet(session);
  reportDataSet(session, trap, journal);
  journal.remove();
}

}  // namespace

void startUp(Session& session, ErrorTrap& trap, const CreditLines& credits) {
  ConsoleScreen& console = session.console;
  console.setColors(7, 1);
  console.setKeyboardLocks(KeyboardLocks::capsLock);
  console.hideKeyLine();
  readConfigurationAndSetUp(session, trap, credits);
}

void readConfigurationAndSetUp(Session& session, ErrorTrap& trap, const CreditLines& credits) {
  // Only a restart configures again: after a fatal error, even one met while configuring, "Y"
  // starts the next data set with the settings as they stand.
  bool configure = true;
  DataSetJournal journal(session);
  const AnswersKept kept(session.console, journal);
  DataSetStart start(session, journal);
  for (;;) {
    try {
      if (configure) {
        start.forgetConfiguredSettings();
        configureSettings(session);
        configure = false;
      }
      runDataSetStages(session, trap, start, journal);
      writeCredits(session.console, credits);
    } catch (const RestartSignal&) {
      // What the journal holds stays: the next data set offers it.
      start.abandonDataSet();
      configure = true;
      continue;
    } catch (const FatalSignal& fatal) {
      start.abandonDataSet();
      endAfterFatalError(session, trap, credits, fatal);
      configure = false;
    } catch (const RaisedError& error) {
      start.abandonDataSet();
      // A step that fails outside any trapped step still ends the data set the fatal way.
      endAfterFatalError(session, trap, credits, FatalSignal{error.number(), trap.lastStatement});
      configure = false;
    }
    if (!askAnotherDataSet(session.console)) return;
    resetForNextDataSet(session.data);
  }
}

void writeCredits(ConsoleScreen& console, const CreditLines& credits) {
  for (const std::string& line : credits) console.writeText(line, LineEnd::yes);
}

bool askAnotherDataSet(ConsoleScreen& console) {
  console.writeText("", LineEnd::yes);
  console.writeText("", LineEnd::yes);
  console.moveCursor(22, 1);
  console.writeBlanks(52);
  // An invalid answer writes only the question again in its place, over whatever stands there.
  for (;;) {
    console.moveCursor(22, 5);
    console.writeText("DO YOU WANT TO EVALUATE ANOTHER DATA SET?  (Y or N)", LineEnd::yes);
    console.moveCursor(23, 1);
    console.writeBlanks(52);
    console.moveCursor(23, 1);
    const std::string answer = console.askText("", PromptMark::yes, LineEnd::yes);
    if (answer == "N") {
      console.setKeyboardLocks(KeyboardLocks::allOff);
      return false;
    }
    if (answer == "Y") return true;
  }
}

}  // namespace musurvey

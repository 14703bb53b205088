/*
 * Asks the opening questions of a data set one screen at a time and stores the answers in
 * session.data. The order matters: the speed decides both the level selection and the default
 * start distance, and the test type comes last because it leads on to the set-up of the runs. That
 * set-up leaves the run range and labels which the entry of the readings then works through.
 */
#include "entry/identification.h"

#include "console/write_line_at.h"
#include "entry/run_layout.h"
#include "entry/value_answer.h"
#include "errors/statements.h"
#include "evaluation/friction_levels.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {
namespace {

void askRunway(Session& session) {
  runStep(session, stmt::enterIdentification, [&] {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    writeLineAt(console, 15, 20, "ENTER THE NUMBER OF THE RUNWAY TESTED.");
    // The previous runway is only a reminder: RETURN alone leaves the runway empty.
    writeLineAt(console, 17, 30, session.data.runway);
    // writeLineAt has moved the cursor to the next row; going back lets the typed runway overwrite
    // the reminder from its first character.
    console.moveCursor(17, 30);
    session.data.runway = console.askLine("");
  });
}

void askOperatorNote(Session& session) {
  runStep(session, stmt::noteScreen, [&] {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    writeLineAt(console, 15, 20, "ENTER OPERATOR'S NOTE.");
    console.moveCursor(17, 2);
    session.data.operatorNote = console.askLine("");
  });
}

void askSpeed(Session& session) {
  TestDataSet& data = session.data;
  // Kept outside the loop so that the screen, drawn afresh on each pass, shows the message from
  // the second pass on.
  bool invalid = false;
  for (;;) {
    const std::optional<TestSpeed> speed = runStep(session, stmt::speedScreen, [&] {
      ConsoleScreen& console = session.console;
      console.clearScreen();
      writeLineAt(console, 13, 15, "ENTER THE LETTER CODE FOR THE TEST SPEED");
      writeLineAt(console, 16, 30, "F - FORTY");
      writeLineAt(console, 18, 30, "S - SIXTY");
      if (invalid) {
        writeLineAt(console, 20, 1, "INVALID ENTRY");
        // Back to where the cursor stands without the message, just below the row 18 line, so that
        // the question mark appears in the same place on each pass.
        console.moveCursor(19, 1);
      }
      const std::string letter = console.askText("", PromptMark::yes, LineEnd::yes);
      return speedOfLetter(letter);
    });
    if (speed) {
      data.speed = *speed;
      return;
    }
    invalid = true;
  }
}

void askStartDistance(Session& session) {
  runStep(session, stmt::startDistanceScreen, [&] {
    ConsoleScreen& console = session.console;
    const float defaultDistance = session.data.speed == TestSpeed::forty ? 500.0f : 1000.0f;
    console.clearScreen();
    console.moveCursor(15, 10);
    console.writeText("ENTER THE DISTANCE IN FEET FROM RUNWAY THRESHOLD TO START POINT.",
                      LineEnd::yes);
    console.moveCursor(17, 22);
    console.writeNumber(defaultDistance, LineEnd::yes);
    // The default starts at column 22 and its digits end by column 26 even for 1000, so the
    // question mark at 28 does not cover it.
    console.moveCursor(17, 28);
    const std::string answer = askValueText(console, "", PromptMark::yes, LineEnd::yes);
    // Read as text so that RETURN alone can be told from a typed 0: the first takes the default,
    // the second is kept as 0. The distances of all later points are built up from this one.
    session.data.intervalStart[1] = answer.empty() ? defaultDistance : valueOf(answer);
  });
}

void askTestType(Session& session) {
  runStep(session, stmt::testTypeScreen, [&] {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    console.moveCursor(12, 10);
    console.writeText("ENTER A LETTER CORRESPONDING TO THE TYPE OF TEST TO BE EVALUATED.",
                      LineEnd::yes);
    writeLineAt(console, 14, 10, "S - SINGLE PASS (ONE SIDE OF CENTERLINE)");
    writeLineAt(console, 16, 10, "M - MULTIPLE PASSES (BOTH SIDES OR GRID PATTERN)");
    // A wrong letter is asked again at once on the next row, without a message.
    std::optional<TestType> type;
    while (!type) type = testTypeOfLetter(console.askText("", PromptMark::yes, LineEnd::yes));
    // The loop ends only with a recognised letter, so there is a value to take here.
    session.data.testType = *type;
  });
}

}  // namespace

void enterIdentification(Session& session) {
  askRunway(session);
  askOperatorNote(session);
  askSpeed(session);
  // Must follow askSpeed, whose answer it takes.
  selectLevels(session.settings.deviceNumber, session.data.speed, session.data);
  askStartDistance(session);
  askTestType(session);
  applyTestType(session);
}

void applyTestType(Session& session) {
  TestDataSet& data = session.data;
  if (data.testType == TestType::single) {
    data.runCount = 1;
    // Runs are numbered from 1. The blank at the end of this label is what makes the entry heading
    // read "SINGLE TEST RUN".
    data.runLabel[1] = singleRunLabel;
  } else if (data.testType == TestType::multiple) {
    enterRunLayout(session);
  }
  // Set after either branch, because the run count is settled only there; a count of 0 would make
  // the entry loop do nothing.
  data.firstRun = 1;
  data.lastRun = data.runCount;
}

}  // namespace musurvey

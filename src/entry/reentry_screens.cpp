/*
 * Lets the operator enter runs again and evaluates the data set run by run. askReentry repeats a
 * yes/no question; for a multiple-pass test the typed location is turned into a run label, looked
 * up among the labels in the session's data, and the match is passed on to enterReadings through
 * firstRun and lastRun. Runs are numbered from 1, and a location is found only if locationLabel
 * spells it exactly as runLabelsFor does.
 */
#include "entry/reentry_screens.h"

#include "console/write_line_at.h"
#include "entry/identification.h"
#include "entry/reading_entry.h"
#include "entry/run_layout.h"
#include "errors/statements.h"
#include "evaluation/evaluate_run.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {
namespace {

std::string askReentryAnswer(Session& session) {
  return runStep(session, stmt::askReentry, [&] {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    writeLineAt(console, 15, 10, "DO YOU NEED TO REENTER ANY DATA?  (Y or N)");
    return console.askText("", PromptMark::yes, LineEnd::yes);
  });
}

// The run that a typed location names, asked until one is named. A test without runs has none
// to name, so there an empty answer leads back to the re-entry question (nothing is returned).
std::optional<int> askLocatedRun(Session& session) {
  const TestDataSet& data = session.data;
  return runStep(session, stmt::locationQuestion, [&]() -> std::optional<int> {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    for (;;) {
      writeLineAt(console, 15, 5, "ENTER THE LOCATION OF THE RUN TO BE REENTERED");
      writeLineAt(console, 17, 25, "(EXAMPLE - 15L)");
      writeLineAt(console, 18, 25, "(EXAMPLE - C/L)");
      const std::string location = console.askText("", PromptMark::yes, LineEnd::yes);
      if (location.empty() && data.runCount == 0) return std::nullopt;
      if (const std::optional<std::string> label = locationLabel(location)) {
        for (int k = 1; k <= data.runCount; ++k) {
          if (data.runLabel[k] == *label) return k;
        }
      }
      // Clearing comes before the message, so that it stays visible at row 13 above the question,
      // which the next pass writes again from row 15.
      console.clearScreen();
      writeLineAt(console, 13, 20, "INVALID ENTRY");
    }
  });
}

// The centerline label is tested before the sides because " C/L" also ends in L. A side label such
// as "15'L" gives "EVALUATING DATA FOR 15' LEFT OF CENTERLINE".
std::string evaluationHeadingText(const std::string& label) {
  if (label == singleRunLabel) return "          EVALUATING DATA";
  if (label == centerlineLabel) return "EVALUTING DATA FOR CENTERLINE";
  return "EVALUATING DATA FOR " + label.substr(0, 2) + "' " + std::string(centerlineSide(label));
}

}  // namespace

void askReentry(Session& session) {
  TestDataSet& data = session.data;
  for (;;) {
    const std::string answer = askReentryAnswer(session);
    if (answer == "N") return;
    if (answer != "Y") continue;
    if (data.testType == TestType::single) {
      applyTestType(session);
    } else {
      const std::optional<int> run = askLocatedRun(session);
      if (!run) continue;
      data.firstRun = data.lastRun = *run;
    }
    enterReadings(session);
  }
}

std::optional<std::string> locationLabel(std::string_view location) {
  // Must come first: split like a side location, "C/L" would become "C/'L", which matches no run.
  if (location == "C/L") return std::string(centerlineLabel);
  if (location.empty()) return std::nullopt;
  std::string label(location.substr(0, location.size() - 1));
  label += '\'';
  label += location.back();
  // Side labels have a two-character distance part, so a one-digit distance needs a leading blank:
  // 5R becomes "5'R", three characters long, and then " 5'R".
  if (label.size() == 3) label.insert(label.begin(), ' ');
  return label;
}

void evaluateDataSet(Session& session) {
  TestDataSet& data = session.data;
  const int runCount = data.runCount;
  for (int run = 1; run <= runCount; ++run) {
    data.currentRun = run;
    showEvaluationHeading(session, data.runLabel[run]);
    evaluateRun(data, session.settings.averagingInterval, run);
  }
}

void showEvaluationHeading(Session& session, const std::string& label) {
  runStep(session, stmt::evaluationHeading, [&] {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    writeLineAt(console, 13, 20, evaluationHeadingText(label));
  });
}

}  // namespace musurvey

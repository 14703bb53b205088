#include "entry/reading_review.h"

#include <cmath>

#include "entry/reading_entry.h"
#include "entry/value_answer.h"
#include "errors/statements.h"
#include "session/run_step.h"
#include "session/session.h"

namespace musurvey {
namespace {

void clearReviewRow(ConsoleScreen& console) {
  console.moveCursor(23, 1);
  console.writeBlanks(79);
  console.moveCursor(23, 5);
}

bool acceptsRun(Session& session) {
  return runStep(session, stmt::reviewRun, [&] {
    clearReviewRow(session.console);
    return session.console.askText(
               "ENTER 'Y' TO ACCEPT DATA FOR NOW, OR 'N' TO REENTER SINGLE DATA POINTS ",
               PromptMark::no, LineEnd::no) == "Y";
  });
}

// The point to correct or add, or 0 when none is taken: RETURN or 0, a number that is negative or
// not whole (no point has it), or one that would add a 49th reading (no run holds more than 48).
int chosenPoint(Session& session) {
  const float number = runStep(session, stmt::reviewPointNumber, [&] {
    clearReviewRow(session.console);
    return session.console.askNumber(
        "ENTER THE NUMBER OF THE DATA POINT TO BE CHANGED - STRIKE 'RETURN'", PromptMark::no,
        LineEnd::no);
  });
  if (number <= 0 || std::floor(number) != number) return 0;
  const int firstEmpty = session.data.pointCount + 1;
  const int point = number > static_cast<float>(firstEmpty) ? firstEmpty : static_cast<int>(number);
  return point > maxPoints ? 0 : point;
}

}  // namespace

bool reviewRun(Session& session) {
  TestDataSet& data = session.data;
  for (;;) {
    if (acceptsRun(session)) return true;
    const int point = chosenPoint(session);
    if (point == 0) continue;
    data.currentPoint = point;
    showPointRow(session, point);
    blankPointField(session, point);
    // Here no answer ends the run: an empty one or an end marker is a reading of 0.
    data.reading[data.currentRun][point] = valueOf(askReading(session));
    runStep(session, stmt::reviewHeading, [&] { clearReviewRow(session.console); });
    showEntryHeading(session);
    if (point == data.pointCount + 1) {
      advancePoint(session, point);
      return false;
    }
  }
}

}  // namespace musurvey

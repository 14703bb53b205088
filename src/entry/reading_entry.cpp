/*
 * Takes the readings of each run on a grid of three blocks and keeps the position in session.data.
 * For each point enterRun shows the row, reads the answer, stores its value and lets advancePoint
 * work out the next interval. An end marker or a full grid leads to the review, which either
 * accepts the run or sends control back to the point that currentPoint names. Each interval starts
 * where the one before it ended, so the points have to be advanced in order.
 */
#include "entry/reading_entry.h"

#include <algorithm>

#include "console/write_line_at.h"
#include "entry/reading_review.h"
#include "entry/run_layout.h"
#include "entry/value_answer.h"
#include "errors/statements.h"
#include "session/run_step.h"
#include "session/session.h"
#include "text/number_forms.h"

namespace musurvey {
namespace {

constexpr int pointsPerBlock = 16;
constexpr int firstPointRow = 6;
constexpr int blockColumns[] = {10, 33, 58};

// The comparison is exact, and a typed 0 is not empty, so it counts as a reading.
bool endsRun(const std::string& answer) {
  return answer.empty() || answer == "X" || answer == "XX";
}

int blockColumn(int point) {
  // Point 16 gives 15 / 16 = 0 and column 10, point 17 gives 1 and column 33; a point above 48
  // would index past the array.
  return blockColumns[(point - 1) / pointsPerBlock];
}

// The columns a point's reading has on its row: from its input field up to where the next
// block's texts may begin (a two-digit point number with its sign blank, nine columns before
// that block's column), or up to column 79 in the last block.
int fieldWidth(int point) {
  const int block = (point - 1) / pointsPerBlock;
  // The fields start at columns 20, 43 and 68 and may reach 23, 48 and 79, which gives widths of
  // 4, 6 and 12.
  const int lastColumn = block + 1 < std::ssize(blockColumns) ? blockColumns[block + 1] - 10 : 79;
  return lastColumn - pointField(point).column + 1;
}

// Writes a number so that its string form ends in lastColumn. A number too long to end there
// starts at column 1 instead of failing the whole entry.
void writeNumberEndingAt(ConsoleScreen& console, int row, int lastColumn, float value,
                         LineEnd lineEnd) {
  const int length = static_cast<int>(numberText(value).size());
  // For example, a three-character form that is to end in column 3 starts at 3 + 1 - 3 = 1.
  console.moveCursor(row, std::max(1, lastColumn + 1 - length));
  console.writeNumber(value, lineEnd);
}

// The run as the heading's second line names it.
std::string runDescription(const std::string& label) {
  if (label == centerlineLabel) return "C/L - ALONG CENTERLINE";
  // The test for empty comes first because back() needs at least one character.
  if (label.empty() || label.back() == ' ') return "SINGLE TEST RUN";
  // Drops the last two characters of the label; the minimum keeps the unsigned subtraction from
  // wrapping when there is only one.
  return label.substr(0, label.size() - std::min<std::size_t>(2, label.size())) + "' " +
         std::string(centerlineSide(label));
}

}  // namespace

PointField pointField(int point) {
  // Point 17 is back on row 6, at column 43; point 48 is on row 21, at column 68.
  return {firstPointRow + (point - 1) % pointsPerBlock, blockColumn(point) + 10};
}

void enterReadings(Session& session) {
  TestDataSet& data = session.data;
  for (int run = data.firstRun; run <= data.lastRun; ++run) {
    // Set before enterRun, which picks the label and the row of readings by it.
    data.currentRun = run;
    enterRun(session);
  }
}

void enterRun(Session& session) {
  TestDataSet& data = session.data;
  data.intervalEnd[1] = data.intervalStart[1] + session.settings.averagingInterval;
  session.console.clearScreen();
  showEntryHeading(session);
  // Only the count of this run starts again; maxPointCount is left alone because it carries over
  // from run to run.
  data.pointCount = 0;
  data.currentPoint = 1;
  // When the review does not accept, entry goes on at currentPoint. If that is past the last
  // point, the inner loop is skipped and the review comes up again.
  for (;;) {
    while (data.currentPoint <= maxPoints) {
      const int point = data.currentPoint;
      showPointRow(session, point);
      const std::string answer = askReading(session);
      if (endsRun(answer)) {
        // Shows XX whichever marker was typed, RETURN alone included. The point is not advanced,
        // so it stays out of the counts.
        runStep(session, stmt::endMarker, [&] {
          const PointField field = pointField(point);
          writeLineAt(session.console, field.row, field.column, "XX");
        });
        break;
      }
      data.reading[data.currentRun][point] = valueOf(answer);
      advancePoint(session, point);
    }
    if (reviewRun(session)) return;
  }
}

void showEntryHeading(Session& session) {
  runStep(session, stmt::showEntryHeading, [&] {
    ConsoleScreen& console = session.console;
    const std::string& label = session.data.runLabel[session.data.currentRun];
    console.moveCursor(1, 10);
    console.writeText("ENTER MU DATA FOR ");
    console.writeNumber(session.settings.averagingInterval);
    console.writeText("' INTERVALS IN WHOLE NUMBERS.", LineEnd::yes);
    writeLineAt(console, 2, 10, runDescription(label));
    writeLineAt(console, 3, 10, "STRIKE 'RETURN' WHEN FINISHED ENTERING DATA.");
  });
}

void showPointRow(Session& session, int point) {
  runStep(session, stmt::showPointRow, [&] {
    ConsoleScreen& console = session.console;
    const TestDataSet& data = session.data;
    const PointField field = pointField(point);
    const int base = blockColumn(point);
    // In the first block the point number ends in column 3, the start distance in 9 and the end
    // distance in 17, ahead of the field at 20.
    writeNumberEndingAt(console, field.row, base - 7, static_cast<float>(point), LineEnd::yes);
    writeNumberEndingAt(console, field.row, base - 1, data.intervalStart[point], LineEnd::no);
    console.writeText("-", LineEnd::yes);
    writeNumberEndingAt(console, field.row, base + 7, data.intervalEnd[point], LineEnd::yes);
    // Has to come last, since askReading has no prompt and reads wherever the cursor stands.
    console.moveCursor(field.row, field.column);
  });
}

void blankPointField(Session& session, int point) {
  runStep(session, stmt::showPointRow, [&] {
    const PointField field = pointField(point);
    session.console.moveCursor(field.row, field.column);
    session.console.writeBlanks(fieldWidth(point));
    session.console.moveCursor(field.row, field.column);
  });
}

std::string askReading(Session& session) {
  return runStep(session, stmt::askReading, [&] {
    ConsoleScreen& console = session.console;
    console.setColors(color::yellow, color::blue);
    // Taken as text, so that the end markers reach enterRun, which tests for them before it
    // converts the answer.
    std::string answer = askValueText(console, "", PromptMark::no, LineEnd::yes);
    console.setColors(color::lightGrey, color::blue);
    return answer;
  });
}

void advancePoint(Session& session, int point) {
  TestDataSet& data = session.data;
  // With a start of 500 and an interval of 100, point 1 covers 500 to 600 and point 2 covers 600
  // to 700. At point 48 this fills element 49, so both arrays need room for one more than the last
  // point.
  data.intervalStart[point + 1] = data.intervalEnd[point];
  data.intervalEnd[point + 1] = data.intervalEnd[point] + session.settings.averagingInterval;
  data.maxPointCount = std::max(data.maxPointCount, point);
  // The maximum keeps a return to an earlier point from shortening the run: with 10 points
  // counted, advancing from point 3 leaves 10.
  data.pointCount = std::max(data.pointCount, point);
  data.currentPoint = point + 1;
}

}  // namespace musurvey

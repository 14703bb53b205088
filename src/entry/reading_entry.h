#pragma once

#include <string>

namespace musurvey {

struct Session;

// Where a point's reading is typed on the entry screen: three blocks of 16 points, rows 6 to 21.
struct PointField {
  int row;
  int column;
};
// REQUIRES: 1 <= point <= 48.
PointField pointField(int point);

// Enters every run from firstRun to lastRun, each followed by its review; none when lastRun is
// below firstRun.
void enterReadings(Session& session);

// Enters the readings of currentRun from point 1 until an end marker or point 48, and reviews
// them until the operator accepts. A run entered again with fewer readings keeps the readings of
// its earlier entry after the new end: they are still evaluated and reported up to maxPointCount,
// so that the start of a run can be corrected without typing all of it again.
void enterRun(Session& session);

// The three heading lines of the entry screen for currentRun.
void showEntryHeading(Session& session);

// Writes the number and interval distances of a point and places the cursor at its input field.
// REQUIRES: 1 <= point <= 48.
void showPointRow(Session& session, int point);

// Blanks the input field of a point (the columns up to the next block's texts) and places the
// cursor at its start, so that a reading typed there again shows only itself.
// REQUIRES: 1 <= point <= 48.
void blankPointField(Session& session, int point);

// Reads a reading at the cursor in yellow on blue and returns it as typed; the colours are normal
// again afterwards. An answer whose value is beyond single precision is asked again.
std::string askReading(Session& session);

// The bookkeeping after an accepted reading at a point: the next interval's distances, the counts
// and the next point.
void advancePoint(Session& session, int point);

}  // namespace musurvey

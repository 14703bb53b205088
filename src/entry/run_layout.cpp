/*
 * Turns the distances typed for one side of the centerline into the labels of a test's runs.
 * enterRunLayout collects the distances into runOffset, sorts them and has runLabelsFor mirror
 * them; runCount and runLabel are set only once the layout fits within maxRuns. Both arrays are
 * filled from index 1, but their indexes do not correspond: runOffset holds one side's distances
 * in ascending order, runLabel the runs from far left to far right.
 */
#include "entry/run_layout.h"

#include <algorithm>

#include "console/write_line_at.h"
#include "entry/value_answer.h"
#include "errors/statements.h"
#include "session/run_step.h"
#include "session/session.h"
#include "text/number_forms.h"

namespace musurvey {
namespace {

constexpr int maxDistances = 6;

void showLayoutTexts(ConsoleScreen& console) {
  console.clearScreen();
  static constexpr std::string_view lines[] = {
      "ENTER, ONE AT A TIME, THE DISTANCES FROM CENTERLINE THAT THE RUNS",
      "WERE MADE.  ENTER NUMBERS FOR ONE SIDE ONLY, AS IT IS ASSUMED",
      "THAT THE SAME TESTS ARE MADE ON EACH SIDE.",
      "ENTER 0 IF A RUN WAS MADE ALONG CENTERLINE.",
      "STRIKE 'RETURN' WHEN FINISHED.",
  };
  int row = 4;
  for (std::string_view line : lines) {
    writeLineAt(console, row++, 10, line);
  }
}

// Reads the distances into runOffset until an empty answer or the sixth one;
// returns how many were typed.
int readDistances(Session& session) {
  TestDataSet& data = session.data;
  int count = 0;
  for (int k = 1; k <= maxDistances; ++k) {
    const std::string answer = runStep(session, stmt::runLayoutDistance, [&] {
      // The answers take rows 10 to 15, below the instructions, which end at row 8.
      session.console.moveCursor(k + 9, 10);
      return askValueText(session.console, "", PromptMark::yes, LineEnd::yes);
    });
    if (answer.empty()) break;
    data.runOffset[k] = valueOf(answer);
    count = k;
  }
  return count;
}

void showRunLimit(Session& session) {
  runStep(session, stmt::runLayoutLimit, [&] {
    ConsoleScreen& console = session.console;
    console.clearScreen();
    writeLineAt(console, 15, 10, "THE PROGRAM CAN HANDLE A MAXIMUM OF 11 PARALLEL RUNS.");
    console.moveCursor(17, 10);
    console.askText("STRIKE 'RETURN' TO CONTINUE", PromptMark::no, LineEnd::yes);
  });
}

}  // namespace

std::string runLabelPart(float distance) {
  const std::string text = numberText(distance);
  // Needs a text of at least two characters; a one-digit distance meets this through the blank in
  // front of its digit.
  return text.substr(text.size() - 2);
}

// The input must be sorted, because the first distance is the one dropped as the centerline. For
// 0, 15 and 30 the labels are "30'L", "15'L", " C/L", "15'R" and "30'R".
std::vector<std::string> runLabelsFor(std::span<const float> sortedDistances) {
  const bool centerline =
      std::any_of(sortedDistances.begin(), sortedDistances.end(), [](float d) { return d == 0; });
  // With a centerline run the smallest distance is that run and only the others are mirrored.
  const std::span<const float> sides = centerline ? sortedDistances.subspan(1) : sortedDistances;
  std::vector<std::string> labels;
  for (auto d = sides.rbegin(); d != sides.rend(); ++d) labels.push_back(runLabelPart(*d) + "'L");
  if (centerline) labels.emplace_back(centerlineLabel);
  for (float d : sides) labels.push_back(runLabelPart(d) + "'R");
  return labels;
}

// Looks only at the last letter, so " C/L" would count as left; evaluationHeadingText therefore
// tests for the centerline label first.
std::string_view centerlineSide(std::string_view label) {
  if (label.ends_with('L')) return "LEFT OF CENTERLINE";
  if (label.ends_with('R')) return "RIGHT OF CENTERLINE";
  return "";
}

void enterRunLayout(Session& session) {
  TestDataSet& data = session.data;
  for (;;) {
    runStep(session, stmt::enterRunLayout, [&] { showLayoutTexts(session.console); });
    const int count = readDistances(session);
    float* const first = data.runOffset.data() + 1;
    std::sort(first, first + count);
    const std::vector<std::string> labels = runLabelsFor(std::span<const float>(first, count));
    // Six distances without a 0 give 12 labels, one too many; with a 0 among them they give 11,
    // which still fits.
    if (static_cast<int>(labels.size()) > maxRuns) {
      showRunLimit(session);
      continue;
    }
    data.runCount = static_cast<int>(labels.size());
    std::copy(labels.begin(), labels.end(), data.runLabel.begin() + 1);
    return;
  }
}

}  // namespace musurvey

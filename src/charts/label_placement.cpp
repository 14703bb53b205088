/*
 * Places labels greedily: whatever is already taken, obstacles and marks first and then each label
 * once placed, rules out the boxes that overlap it. Earlier labels in the list therefore get the
 * better places. Heights grow downward, so a box's top is its smaller y.
 */
#include "charts/label_placement.h"

#include <algorithm>

namespace musurvey {
namespace {

constexpr double gap = 1.5;  // between a label and its mark, and between two lines of labels

bool inside(const ChartBox& box, const ChartBox& plot) {
  return box.left >= plot.left && box.right <= plot.right && box.top >= plot.top &&
         box.bottom <= plot.bottom;
}

ChartBox markBox(const LabelToPlace& label) {
  return {label.at.x - label.clearance, label.at.y - label.clearance, label.at.x + label.clearance,
          label.at.y + label.clearance};
}

// The label centred on its mark at the height `top`, moved sideways into the plot.
ChartBox boxAt(const LabelToPlace& label, double top, const ChartBox& plot) {
  // The max keeps clamp's upper bound from falling below its lower one when the label is wider
  // than the plot; such a box then fails inside().
  const double left = std::clamp(label.at.x - label.width / 2, plot.left + gap,
                                 std::max(plot.left + gap, plot.right - gap - label.width));
  return {left, top, left + label.width, top + label.height};
}

}  // namespace

bool overlap(const ChartBox& a, const ChartBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<std::optional<ChartBox>> placedLabels(const std::vector<LabelToPlace>& labels,
                                                  const ChartBox& plot,
                                                  const std::vector<ChartBox>& obstacles) {
  std::vector<ChartBox> taken = obstacles;
  // Every mark is taken before any label is placed, so an early label cannot cover the mark of a
  // later one.
  for (const LabelToPlace& label : labels) taken.push_back(markBox(label));
  std::vector<std::optional<ChartBox>> placed;
  for (const LabelToPlace& label : labels) {
    const double under = label.at.y + label.clearance + gap;
    const double over = label.at.y - label.clearance - gap - label.height;
    const double line = label.height + gap;
    std::optional<ChartBox> chosen;
    // Lines under and over the mark in turn, until both run out of the plot.
    for (int away = 0; !chosen; ++away) {
      // With the mark at y 50, clearance 4 and height 5, the tops tried are 55.5 and 39.5, then 62
      // and 33.
      const ChartBox below = boxAt(label, under + away * line, plot);
      const ChartBox above = boxAt(label, over - away * line, plot);
      if (below.bottom > plot.bottom && above.top < plot.top) break;
      for (const ChartBox& box : {below, above}) {
        const bool free = std::none_of(taken.begin(), taken.end(),
                                       [&](const ChartBox& other) { return overlap(box, other); });
        if (inside(box, plot) && free) {
          chosen = box;
          break;
        }
      }
    }
    if (chosen) taken.push_back(*chosen);
    // An empty result is kept too, so that results and labels share their indices.
    placed.push_back(chosen);
  }
  return placed;
}

}  // namespace musurvey

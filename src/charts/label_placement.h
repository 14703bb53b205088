#pragma once

#include <optional>
#include <vector>

#include "charts/chart_geometry.h"

namespace musurvey {

// A label to set beside the mark it names: `width` by `height` points, its mark at `at` with a
// radius of `clearance` that the label keeps off.
struct LabelToPlace {
  ChartPoint at;
  double clearance = 0;
  double width = 0;
  double height = 0;
};

// Where each label goes, in the order given: just under its mark, else just over it, else on the
// next free line further under or over it (alternately), moved sideways as little as keeps it
// inside `plot`. No label overlaps another, a mark of another label, or any of `obstacles`, and
// none leaves the plot; a label with no such place left is empty (not drawn).
std::vector<std::optional<ChartBox>> placedLabels(const std::vector<LabelToPlace>& labels,
                                                  const ChartBox& plot,
                                                  const std::vector<ChartBox>& obstacles = {});

// Whether two boxes share more than an edge.
bool overlap(const ChartBox& a, const ChartBox& b);

}  // namespace musurvey

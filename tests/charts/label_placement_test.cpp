#include "charts/label_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace musurvey {
namespace {

// A crowd with no room left: the labels that fit are placed apart, the rest are not drawn.
TEST(LabelPlacement, ALabelWithNoRoomLeftIsNotPlaced) {
  const ChartBox plot{0, 0, 100, 30};
  std::vector<LabelToPlace> labels;
  for (int i = 0; i < 8; ++i) labels.push_back({{50, 15}, 1, 60, 8});
  const std::vector<std::optional<ChartBox>> placed = placedLabels(labels, plot);
  ASSERT_EQ(placed.size(), labels.size());
  std::vector<ChartBox> boxes;
  for (const std::optional<ChartBox>& box : placed) {
    if (box) boxes.push_back(*box);
  }
  EXPECT_EQ(boxes.size(), 2u) << "one line under the mark and one over it";
  EXPECT_FALSE(placed.back());
  EXPECT_FALSE(overlap(boxes[0], boxes[1]));
}

}  // namespace
}  // namespace musurvey

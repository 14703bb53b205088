#pragma once

namespace musurvey {

// Places and boxes on a chart's page, in points from its top left corner.
struct ChartPoint {
  double x = 0;
  double y = 0;
};

struct ChartBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

}  // namespace musurvey

#pragma once

#include <cairo.h>

#include <array>

#include "profile/chart_scale.h"
#include "profile/document_fonts.h"
#include "profile/evaluated_survey.h"

namespace musurvey {

struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// The colours by which the chart's parts can be told apart (the pixel tests look for them).
namespace chart_colours {
inline constexpr Rgb maintenancePlanningLevel{0.106, 0.459, 0.137};  // dark green
inline constexpr Rgb minimumLevel{0.706, 0.086, 0.086};              // dark red
// The tint of a flag's cell in the run's row under the plot, by class (none, "*", "**", "!!"),
// and the lighter one behind an interval in the plot, by the highest class of any run there.
inline constexpr std::array<Rgb, 4> flagCell{
    {{1, 1, 1}, {1.0, 0.949, 0.690}, {1.0, 0.796, 0.545}, {0.961, 0.580, 0.580}}};
inline constexpr std::array<Rgb, 4> flagBand{
    {{1, 1, 1}, {1.0, 0.975, 0.845}, {1.0, 0.898, 0.773}, {0.980, 0.790, 0.790}}};
// The run lines, run 1 first; every run also has its own dash pattern and marker shape.
inline constexpr std::array<Rgb, 11> run{{{0.000, 0.447, 0.698},
                                          {0.835, 0.369, 0.000},
                                          {0.000, 0.620, 0.451},
                                          {0.800, 0.475, 0.655},
                                          {0.902, 0.624, 0.000},
                                          {0.000, 0.000, 0.000},
                                          {0.337, 0.706, 0.914},
                                          {0.549, 0.337, 0.294},
                                          {0.580, 0.404, 0.741},
                                          {0.498, 0.498, 0.498},
                                          {0.737, 0.741, 0.133}}};
}  // namespace chart_colours

struct ChartBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Where the plot lies on a page of the given size (points), and where a distance and a Mu value
// fall in it; under the plot, one row of flag cells per run.
struct ChartLayout {
  ChartBox plot;
  ChartScale scale;
  double flagRowsTop = 0;
  double flagRowHeight = 0;

  double x(double feet) const;
  double y(double mu) const;
};

ChartLayout chartLayout(const TestDataSet& data, double width, double height);

// The friction profile over the whole of a width x height page (points) whose origin is the
// context's: the title, the plot of every run with the two level lines and the flagged
// intervals tinted (by the highest class of any run there), the axes, each run's flags by
// interval in a row under the plot, and the legend.
void drawProfileChart(cairo_t* context, const EvaluatedSurvey& survey, const DocumentFonts& fonts,
                      double width, double height);

}  // namespace musurvey

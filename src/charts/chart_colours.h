#pragma once

#include <array>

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
// The band of Mu values whose averages the flags call marginal or worse, from the minimum level
// to 3 above the maintenance-planning level: laid over the plot at this opacity.
inline constexpr Rgb marginalBand{0.30, 0.40, 0.65};
inline constexpr double marginalBandOpacity = 0.12;
// The cells of the friction map, by what the point shows (not obtained, above the
// maintenance-planning level, between the levels, then "*", "**" and "!!" as in the profile).
inline constexpr std::array<Rgb, 6> mapCell{{{0.741, 0.741, 0.741},
                                             {0.584, 0.804, 0.604},
                                             {0.776, 0.855, 0.949},
                                             flagCell[1],
                                             flagCell[2],
                                             flagCell[3]}};
// The three thirds in the trend chart, first to last.
inline constexpr std::array<Rgb, 3> third{
    {{0.000, 0.447, 0.698}, {0.835, 0.369, 0.000}, {0.494, 0.184, 0.557}}};
// The worst profiles of the comparison: before, then after.
inline constexpr Rgb compareBefore{0.42, 0.42, 0.42};
inline constexpr Rgb compareAfter{0.000, 0.447, 0.698};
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

// The works of the runway log on the history's charts, and the as-of date on the trend chart.
inline constexpr Rgb work{0.42, 0.24, 0.05};  // dark brown
inline constexpr Rgb asOf{0, 0, 0};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{1, 1, 1};
inline constexpr Rgb frameGrey{0.27, 0.27, 0.27};
inline constexpr Rgb gridGrey{0.86, 0.86, 0.86};
inline constexpr Rgb textGrey{0.2, 0.2, 0.2};
}  // namespace chart_colours

}  // namespace musurvey

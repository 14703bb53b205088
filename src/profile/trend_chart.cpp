#include "profile/trend_chart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "history/history_text.h"
#include "profile/label_placement.h"

namespace musurvey {
namespace {

using namespace chart_colours;

constexpr double legendWidth = 168;
// An estimate further ahead than this from the newest survey is named beside the chart but not
// drawn in it: the surveys would shrink to a sliver at its left edge.
constexpr double plottedYearsAhead = 5;

// Looks for the greatest date among surveys of any speed, so the order of the list does not
// matter. An empty history gives day 0.
double newestDay(const RunwayHistory& history) {
  double newest = 0;
  for (const SurveySummary& survey : history.surveys) {
    newest = std::max(newest, static_cast<double>(daysOf(survey.survey.date)));
  }
  return newest;
}

// The estimate, when it falls within the chart.
std::optional<CalendarDate> plotted(const RunwayHistory& history,
                                    const std::optional<CalendarDate>& estimate) {
  if (!estimate) return std::nullopt;
  const double ahead = static_cast<double>(daysOf(*estimate)) - newestDay(history);
  // The limit is 1826.25 days: an estimate 1826 days ahead is drawn, one 1827 days ahead is not. A
  // date before the newest survey gives a negative distance and passes.
  if (ahead > plottedYearsAhead * 365.25) return std::nullopt;
  return estimate;
}

// The surveys a trend takes part in: those at the trend's speed.
bool atSpeed(const RunwayHistory& history, const SurveySummary& survey) {
  return survey.survey.speed == history.speed;
}

// The minimum level as a margin: minus the newest survey's difference of its two levels.
double minimumMargin(const RunwayHistory& history) {
  // Searching from the back relies on the surveys being listed oldest first. Levels of 52 and 42
  // give -10. With no survey at the speed the result is 0 and the minimum line falls on the
  // planning line.
  for (auto survey = history.surveys.rbegin(); survey != history.surveys.rend(); ++survey) {
    if (atSpeed(history, *survey)) {
      return survey->survey.minimumLevel - survey->survey.maintenancePlanningLevel;
    }
  }
  return 0;
}

// The fitted line of a third: through the mean day and mean margin of its fitted surveys (the
// newest `trend.surveys` at the speed with a margin there), with the trend's slope.
struct FittedLine {
  double meanDay = 0;
  double meanMargin = 0;
  double slopePerDay = 0;

  double at(double day) const { return meanMargin + (day - meanDay) * slopePerDay; }
};

std::optional<FittedLine> fittedLine(const RunwayHistory& history, const ThirdTrend& trend) {
  // A trend without surveys leaves here, before the division by `taken`.
  if (!trend.slopePerYear || trend.surveys == 0) return std::nullopt;
  FittedLine line;
  int taken = 0;
  for (auto survey = history.surveys.rbegin();
       survey != history.surveys.rend() && taken < trend.surveys; ++survey) {
    const std::optional<double> above = margin(*survey, trend.third);
    // A skipped survey does not count as taken, so the search goes further back for another.
    if (!atSpeed(history, *survey) || !above) continue;
    line.meanDay += static_cast<double>(daysOf(survey->survey.date));
    line.meanMargin += *above;
    ++taken;
  }
  line.meanDay /= taken;
  line.meanMargin /= taken;
  // A slope of -3.6525 a year is -0.01 a day; from a mean margin of 8, the line is at 4 after 400
  // days.
  line.slopePerDay = *trend.slopePerYear / 365.25;
  return line;
}

std::string monthText(long day) {
  const CalendarDate date = dateOfDays(day);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d", date.year, date.month);
  return buffer;
}

// Ticks on the first of a month, every 1, 3, 6 or 12 months or whole years, at most 8 of them.
std::vector<long> monthTicks(const AxisRange& days) {
  const CalendarDate first = dateOfDays(static_cast<long>(std::floor(days.low)));
  // Months are numbered through from year 0 with January as 0, so that division gives the year
  // back: March 2021 is 24254.
  const int firstMonth = first.year * 12 + first.month - 1;
  const int spanMonths = static_cast<int>((days.high - days.low) / 30.44) + 1;
  int step = 1;
  for (int candidate : {1, 3, 6, 12, 24, 60, 120, 240, 600}) {
    // The division drops the remainder: 26 months take step 3 (26 / 3 = 8), 27 months step 6. If
    // no candidate is enough, 600 stays.
    step = candidate;
    if (spanMonths / candidate <= 8) break;
  }
  std::vector<long> ticks;
  // Rounding up to a multiple of the step ties ticks to the calendar: from March 2021 with step 3
  // the first is April, 24255.
  for (int month = (firstMonth + step - 1) / step * step;; month += step) {
    const long day = daysOf(CalendarDate{month % 12 + 1, 1, month / 12});
    if (day > days.high) break;
    // With step 1 the first candidate is the start of the low day's own month, which can lie
    // before the axis.
    if (day >= days.low) ticks.push_back(day);
    if (ticks.size() > 40) break;
  }
  return ticks;
}

std::string thirdTitle(Third third) {
  std::string name(thirdName(third));
  // std::toupper is undefined for a negative char, hence the cast.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + " THIRD";
}

// Indexed by the value of Third, like the colours, so the order must match.
constexpr double thirdDash[3] = {0, 5, 1.8};

// The two levels as lines across the plot, each named at its left above the line.
struct LevelLine {
  double margin;
  const char* name;
  // The name's width in DejaVu Sans (16.2 and 17.7 em) and a fifth more for the wider faces a
  // web page may show it in.
  double nameEms;
  Rgb colour;
};
constexpr double levelNameSize = 7;

std::array<LevelLine, 2> levelLines(const RunwayHistory& history) {
  return {{{0, "MAINTENANCE PLANNING LEVEL", 19.5, maintenancePlanningLevel},
           {minimumMargin(history), "MINIMUM LEVEL (NEWEST SURVEY)", 21.3, minimumLevel}}};
}

ChartPoint levelNameAt(const TrendChartLayout& layout, const LevelLine& level) {
  return {layout.plot.left + 4, layout.y(level.margin) - 3};
}

constexpr double ringRadius = 4.2;
constexpr double estimateTextSize = 6.5;
// The widest an estimate's text ("~2026-05-01") can be, in ems of its font: 6.65 in DejaVu Sans,
// 6.8 in Verdana, the web page's second choice.
constexpr double estimateTextEms = 7;
// From the baseline up, room for the digits (0.73 em high in both).
constexpr double estimateTextHeightEms = 0.8;

// The estimates of the trends within the chart, by date, with a place for each date clear of
// the levels' names.
std::vector<EstimateLabel> estimateLabels(const RunwayHistory& history,
                                          const TrendChartLayout& layout) {
  std::vector<EstimateLabel> estimates;
  for (const ThirdTrend& trend : history.trends) {
    if (!fittedLine(history, trend)) continue;
    struct Level {
      std::optional<CalendarDate> date;
      double margin;
    };
    for (const Level& level :
         {Level{plotted(history, trend.planningLevelDate), 0},
          Level{plotted(history, trend.minimumLevelDate), minimumMargin(history)}}) {
      if (!level.date) continue;
      const double x = layout.x(static_cast<double>(daysOf(*level.date)));
      if (x < layout.plot.left || x > layout.plot.right) continue;
      estimates.push_back({trend.third,
                           {x, layout.y(level.margin)},
                           "~" + isoDateText(*level.date),
                           estimateTextSize,
                           std::nullopt});
    }
  }
  std::stable_sort(estimates.begin(), estimates.end(),
                   [](const EstimateLabel& a, const EstimateLabel& b) { return a.at.x < b.at.x; });
  std::vector<LabelToPlace> labels;
  for (const EstimateLabel& estimate : estimates) {
    labels.push_back({estimate.at, ringRadius, estimateTextEms * estimate.size,
                      estimateTextHeightEms * estimate.size});
  }
  std::vector<ChartBox> names;
  for (const LevelLine& level : levelLines(history)) {
    const ChartPoint at = levelNameAt(layout, level);
    names.push_back({at.x, at.y - estimateTextHeightEms * levelNameSize,
                     at.x + level.nameEms * levelNameSize, at.y});
  }
  const std::vector<std::optional<ChartBox>> boxes = placedLabels(labels, layout.plot, names);
  for (std::size_t i = 0; i < estimates.size(); ++i) estimates[i].box = boxes[i];
  return estimates;
}

// The ring of an estimate and its date.
void addEstimate(ChartMarks& marks, const EstimateLabel& estimate) {
  const Rgb& colour = chart_colours::third[static_cast<std::size_t>(estimate.third)];
  marks.dots.push_back({estimate.at, ringRadius, colour});
  marks.dots.push_back({estimate.at, 2.4, white});
  if (!estimate.box) return;
  const ChartBox& box = *estimate.box;
  marks.texts.push_back(
      {estimate.text, {(box.left + box.right) / 2, box.bottom}, estimate.size, colour, 0.5});
}

}  // namespace

double TrendChartLayout::x(double day) const {
  // The padding in trendChartLayout keeps the span of days at 30 or more, so this never divides by
  // zero there.
  return plot.left + (day - days.low) / (days.high - days.low) * (plot.right - plot.left);
}

double TrendChartLayout::y(double mu) const {
  // Larger margins lie higher, at a smaller y: in a plot from 30 to 230 with an axis from -10 to
  // 10, margin 5 falls at 80.
  return plot.bottom - (mu - margin.low) / (margin.high - margin.low) * (plot.bottom - plot.top);
}

TrendChartLayout trendChartLayout(const RunwayHistory& history, double width, double height) {
  TrendChartLayout layout;
  layout.plot = {40, 30, width - legendWidth, height - 30};
  double lowDay = 0, highDay = 0;
  double lowMu = std::min(0.0, minimumMargin(history)), highMu = 0;
  bool first = true;
  for (const SurveySummary& survey : history.surveys) {
    const double day = static_cast<double>(daysOf(survey.survey.date));
    lowDay = first ? day : std::min(lowDay, day);
    highDay = first ? day : std::max(highDay, day);
    first = false;
    if (!atSpeed(history, survey)) continue;
    for (Third third : thirds) {
      if (const std::optional<double> above = margin(survey, third)) {
        lowMu = std::min(lowMu, *above);
        highMu = std::max(highMu, *above);
      }
    }
  }
  for (const ThirdTrend& trend : history.trends) {
    for (const std::optional<CalendarDate>& estimate :
         {plotted(history, trend.planningLevelDate), plotted(history, trend.minimumLevelDate)}) {
      if (estimate) highDay = std::max(highDay, static_cast<double>(daysOf(*estimate)));
    }
  }
  const double pad = std::max(15.0, (highDay - lowDay) * 0.04);
  layout.days = {lowDay - pad, highDay + pad, 0};
  layout.margin.step = niceStep(highMu - lowMu + 4, 8, 1);
  layout.margin.low = std::floor((lowMu - 1) / layout.margin.step) * layout.margin.step;
  layout.margin.high = std::ceil((highMu + 1) / layout.margin.step) * layout.margin.step;
  layout.estimates = estimateLabels(history, layout);
  return layout;
}

ChartMarks trendChart(const RunwayHistory& history, double width, double height) {
  const TrendChartLayout layout = trendChartLayout(history, width, height);
  const ChartBox& plot = layout.plot;
  ChartMarks marks =
      framedPlot(width, height,
                 "TREND OF EACH THIRD: MU ABOVE THE MAINTENANCE-PLANNING LEVEL, AT " +
                     std::string(speedWord(history.speed)) + " MPH",
                 plot);
  for (double mu : layout.margin.ticks()) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.10g", mu);
    addHorizontalGridLine(marks, plot, layout.y(mu), mu == 0 ? "0" : text);
  }
  for (long day : monthTicks(layout.days)) {
    addVerticalGridLine(marks, plot, layout.x(static_cast<double>(day)), monthText(day));
  }
  marks.texts.push_back({"MU", {plot.left - 4, plot.top - 5}, 8, black, 1});

  // The two levels as lines of their own colour across the plot, named at its left.
  for (const LevelLine& level : levelLines(history)) {
    const double y = layout.y(level.margin);
    marks.lines.push_back({{{plot.left, y}, {plot.right, y}}, level.colour, 1.4});
    marks.texts.push_back({level.name, levelNameAt(layout, level), levelNameSize, level.colour});
  }

  double legendY = plot.top + 8;
  const double legendLeft = plot.right + 14;
  for (const ThirdTrend& trend : history.trends) {
    const auto index = static_cast<std::size_t>(trend.third);
    const Rgb& colour = chart_colours::third[index];
    const double dash = thirdDash[index];
    for (const SurveySummary& survey : history.surveys) {
      const std::optional<double> above = margin(survey, trend.third);
      if (!atSpeed(history, survey) || !above) continue;
      marks.dots.push_back(
          {{layout.x(static_cast<double>(daysOf(survey.survey.date))), layout.y(*above)},
           2.6,
           colour});
    }
    if (const std::optional<FittedLine> line = fittedLine(history, trend)) {
      const double from = static_cast<double>(daysOf(trend.firstDate));
      double to = static_cast<double>(daysOf(trend.lastDate));
      const std::optional<CalendarDate> planning = plotted(history, trend.planningLevelDate);
      const std::optional<CalendarDate> minimumDate = plotted(history, trend.minimumLevelDate);
      for (const std::optional<CalendarDate>& estimate : {planning, minimumDate}) {
        if (estimate) to = std::max(to, static_cast<double>(daysOf(*estimate)));
      }
      marks.lines.push_back(
          {{{layout.x(from), layout.y(line->at(from))}, {layout.x(to), layout.y(line->at(to))}},
           colour,
           1.5,
           dash});
    }
    // The legend: the third's line, its slope, its estimates.
    marks.lines.push_back(
        {{{legendLeft, legendY - 3}, {legendLeft + 22, legendY - 3}}, colour, 1.5, dash});
    marks.dots.push_back({{legendLeft + 11, legendY - 3}, 2.6, colour});
    marks.texts.push_back({thirdTitle(trend.third), {legendLeft + 28, legendY}, 8, black});
    legendY += 11;
    std::string slope = "TOO FEW SURVEYS";
    if (trend.slopePerYear) {
      slope = roundedText(*trend.slopePerYear, 2) + " MU A YEAR";
      if (*trend.slopePerYear >= 0) slope += ", RISING OR LEVEL";
    }
    marks.texts.push_back({slope, {legendLeft + 28, legendY}, 7, textGrey});
    legendY += 10;
    if (trend.planningLevelDate) {
      marks.texts.push_back({"PLANNING LEVEL ~" + isoDateText(*trend.planningLevelDate) +
                                 (plotted(history, trend.planningLevelDate) ? "" : " >"),
                             {legendLeft + 28, legendY},
                             7,
                             textGrey});
      legendY += 10;
    }
    if (trend.minimumLevelDate) {
      marks.texts.push_back({"MINIMUM LEVEL ~" + isoDateText(*trend.minimumLevelDate) +
                                 (plotted(history, trend.minimumLevelDate) ? "" : " >"),
                             {legendLeft + 28, legendY},
                             7,
                             textGrey});
      legendY += 10;
    }
    legendY += 6;
  }
  for (const EstimateLabel& estimate : layout.estimates) addEstimate(marks, estimate);
  marks.texts.push_back({"~ AN ESTIMATE FROM THE LINE", {legendLeft, legendY + 4}, 6.5, textGrey});
  marks.texts.push_back(
      {"> MORE THAN 5 YEARS AHEAD, NOT DRAWN", {legendLeft, legendY + 13}, 6.5, textGrey});
  return marks;
}

}  // namespace musurvey

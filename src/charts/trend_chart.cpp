#include "charts/trend_chart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>

#include "charts/chart_works.h"
#include "charts/label_placement.h"
#include "charts/surveys_shown.h"
#include "history/history_text.h"

namespace musurvey {
namespace {

using namespace chart_colours;

constexpr double legendWidth = 168;

// The newest surveys, those the charts show; of them the chart draws those at the trend's speed.
std::span<const SurveySummary> shownSurveys(const RunwayHistory& history) {
  return std::span(history.surveys).subspan(firstSurveyShown(history));
}

// The surveys drawn: those at the trend's speed.
bool atSpeed(const RunwayHistory& history, const SurveySummary& survey) {
  return survey.survey.speed == history.speed;
}

// The minimum level as a margin: minus the newest survey's difference of its two levels.
double minimumMargin(const RunwayHistory& history) {
  for (auto survey = history.surveys.rbegin(); survey != history.surveys.rend(); ++survey) {
    if (atSpeed(history, *survey)) {
      return survey->survey.minimumLevel - survey->survey.maintenancePlanningLevel;
    }
  }
  return 0;
}

// The fitted line of a third: through the mean day and mean margin of its fitted surveys (the
// newest `trend.surveys` of its cycle with the newest survey's speed and device and a margin
// there), with the trend's slope.
struct FittedLine {
  double meanDay = 0;
  double meanMargin = 0;
  double slopePerDay = 0;

  double at(double day) const { return meanMargin + (day - meanDay) * slopePerDay; }
};

std::optional<FittedLine> fittedLine(const RunwayHistory& history, const ThirdTrend& trend) {
  if (!trend.slopePerYear || trend.surveys == 0) return std::nullopt;
  FittedLine line;
  int taken = 0;
  for (auto survey = history.surveys.rbegin();
       survey != history.surveys.rend() && taken < trend.surveys; ++survey) {
    const std::optional<double> above = margin(*survey, trend.third);
    if (!above || !trend.cycle.holds(survey->survey.date) ||
        !fittedAlongside(*survey, history.surveys.back())) {
      continue;
    }
    line.meanDay += static_cast<double>(daysOf(survey->survey.date));
    line.meanMargin += *above;
    ++taken;
  }
  if (taken == 0) return std::nullopt;
  line.meanDay /= taken;
  line.meanMargin /= taken;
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
  const int firstMonth = first.year * 12 + first.month - 1;
  const int spanMonths = static_cast<int>((days.high - days.low) / 30.44) + 1;
  int step = 1;
  for (int candidate : {1, 3, 6, 12, 24, 60, 120, 240, 600}) {
    step = candidate;
    if (spanMonths / candidate <= 8) break;
  }
  std::vector<long> ticks;
  for (int month = (firstMonth + step - 1) / step * step;; month += step) {
    const long day = daysOf(CalendarDate{month % 12 + 1, 1, month / 12});
    if (day > days.high) break;
    if (day >= days.low) ticks.push_back(day);
    if (ticks.size() > 40) break;
  }
  return ticks;
}

std::string capitals(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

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
constexpr double labelSize = 6.5;  // of the estimates' dates and the marked days' names
// The widest an estimate's text ("~2026-05-01") can be, in ems of its font: 6.65 in DejaVu Sans,
// 6.8 in Verdana, the web page's second choice.
constexpr double estimateTextEms = 7;
// "AS OF 2026-12-01": 9.16 em in DejaVu Sans, and a fifth more.
constexpr double asOfTextEms = 11;
// From the baseline up, room for the capitals and digits (0.73 em high in both faces).
constexpr double textHeightEms = 0.8;

// The estimated dates of the trends, by date: each reached on its level's line within the plot.
std::vector<EstimateLabel> estimatesOf(const RunwayHistory& history,
                                       const TrendChartLayout& layout) {
  std::vector<EstimateLabel> estimates;
  for (const ThirdTrend& trend : history.trends) {
    if (!fittedLine(history, trend)) continue;
    struct Level {
      const std::optional<CalendarDate>& date;
      double margin;
    };
    for (const Level& level : {Level{trend.planningLevelDate, 0},
                               Level{trend.minimumLevelDate, minimumMargin(history)}}) {
      if (!level.date) continue;
      const double x = layout.x(static_cast<double>(daysOf(*level.date)));
      if (x < layout.plot.left || x > layout.plot.right) continue;
      estimates.push_back({trend.third,
                           {x, layout.y(level.margin)},
                           "~" + isoDateText(*level.date),
                           labelSize,
                           std::nullopt});
    }
  }
  std::stable_sort(estimates.begin(), estimates.end(),
                   [](const EstimateLabel& a, const EstimateLabel& b) { return a.at.x < b.at.x; });
  return estimates;
}

// The as-of date and the works within the plot.
std::vector<DayLine> dayLinesOf(const RunwayHistory& history, const TrendChartLayout& layout,
                                std::vector<double>& nameEms) {
  std::vector<DayLine> lines;
  const auto within = [&](double x) { return x >= layout.plot.left && x <= layout.plot.right; };
  const double asOf = layout.x(static_cast<double>(daysOf(history.asOf)));
  if (within(asOf)) {
    lines.push_back({asOf, "AS OF " + isoDateText(history.asOf), true, std::nullopt});
    nameEms.push_back(asOfTextEms);
  }
  for (const ChartWork& work : chartWorks(history)) {
    const double x = layout.x(static_cast<double>(daysOf(work.date)));
    if (!within(x)) continue;
    lines.push_back({x, work.name, false, std::nullopt});
    nameEms.push_back(work.nameEms);
  }
  return lines;
}

// A place for every name and date in the plot: the marked days' names along its top, right of
// their lines, then the estimates' dates under or over their rings, all clear of the levels'
// names and of each other.
void placeLabels(const RunwayHistory& history, TrendChartLayout& layout) {
  std::vector<double> nameEms;
  layout.dayLines = dayLinesOf(history, layout, nameEms);
  layout.estimates = estimatesOf(history, layout);
  std::vector<LabelToPlace> labels;
  for (std::size_t i = 0; i < layout.dayLines.size(); ++i) {
    const double width = nameEms[i] * labelSize;
    // Right of its line, or left of it where the plot ends first; its mark a point just inside
    // the plot's top, so that its first place is the top line.
    const double x = layout.dayLines[i].x;
    const bool left = x + 2 + width > layout.plot.right - 1.5;
    labels.push_back({{left ? x - 2 - width / 2 : x + 2 + width / 2, layout.plot.top + 0.5},
                      0,
                      width,
                      textHeightEms * labelSize});
  }
  for (const EstimateLabel& estimate : layout.estimates) {
    labels.push_back(
        {estimate.at, ringRadius, estimateTextEms * estimate.size, textHeightEms * estimate.size});
  }
  std::vector<ChartBox> names;
  for (const LevelLine& level : levelLines(history)) {
    const ChartPoint at = levelNameAt(layout, level);
    names.push_back(
        {at.x, at.y - textHeightEms * levelNameSize, at.x + level.nameEms * levelNameSize, at.y});
  }
  const std::vector<std::optional<ChartBox>> boxes = placedLabels(labels, layout.plot, names);
  for (std::size_t i = 0; i < layout.dayLines.size(); ++i) layout.dayLines[i].box = boxes[i];
  for (std::size_t i = 0; i < layout.estimates.size(); ++i) {
    layout.estimates[i].box = boxes[layout.dayLines.size() + i];
  }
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

void addDayLine(ChartMarks& marks, const ChartBox& plot, const DayLine& line) {
  const Rgb& colour = line.asOf ? chart_colours::asOf : work;
  marks.lines.push_back({{{line.x, plot.top}, {line.x, plot.bottom}},
                         colour,
                         line.asOf ? 0.8 : 1.2,
                         line.asOf ? 3.0 : 0.0});
  if (line.box)
    marks.texts.push_back({line.text, {line.box->left, line.box->bottom}, labelSize, colour});
}

// What the legend says of a third against one level, on one line or two.
std::vector<std::string> levelLegend(const ThirdTrend& trend, const CalendarDate& asOf,
                                     bool planning) {
  const std::string level = planning ? "PLANNING LEVEL" : "MINIMUM LEVEL";
  const LevelReach reach = planning ? trend.planningReach : trend.minimumReach;
  const std::optional<CalendarDate>& date =
      planning ? trend.planningLevelDate : trend.minimumLevelDate;
  switch (reach) {
    case LevelReach::dated:
      if (alreadyPast(*date, asOf)) return {level + " ~" + isoDateText(*date), "ALREADY PAST"};
      return {level + " ~" + isoDateText(*date)};
    case LevelReach::notWithinFiveYears:
      return {level, "NOT WITHIN 5 YEARS"};
    case LevelReach::belowNow:
      return {"BELOW THE " + level + " NOW"};
    default:
      return {};
  }
}

// Beside the plot, per third: its line, its slope and where it stands against the levels, then
// what "~" means. Set smaller when it needs more room than the chart's height gives it.
void addLegend(ChartMarks& marks, const RunwayHistory& history, const ChartBox& plot,
               double height) {
  struct Line {
    std::string text;
    double size;
    Rgb colour;
    double step;                   // from the line before
    std::optional<Third> titleOf;  // the third whose title it is, drawn after its line's mark
  };
  std::vector<Line> lines;
  for (const ThirdTrend& trend : history.trends) {
    lines.push_back({capitals(std::string(thirdName(trend.third)) + " third"), 8, black,
                     lines.empty() ? 0.0 : 16.0, trend.third});
    std::string slope = "TOO FEW SURVEYS";
    if (trend.slopePerYear) {
      slope = roundedText(*trend.slopePerYear, 2) + " MU A YEAR";
      if (*trend.slopePerYear >= 0) slope += ", RISING OR LEVEL";
    }
    lines.push_back({slope, 7, textGrey, 11, std::nullopt});
    const bool belowMinimum = trend.minimumReach == LevelReach::belowNow;
    for (const bool planning : {true, false}) {
      if (planning && belowMinimum) continue;  // below the minimum level is below both
      for (const std::string& text : levelLegend(trend, history.asOf, planning)) {
        lines.push_back({text, 7, textGrey, 10, std::nullopt});
      }
    }
  }
  double needed = 0;
  for (const Line& line : lines) needed += line.step;
  const double top = plot.top + 8;
  const double footnote = 14;
  const double footnotes = footnote + (firstSurveyShown(history) > 0 ? 9 : 0);
  const double scale = std::min(1.0, (height - 4 - top) / (needed + footnotes));
  const double left = plot.right + 14;
  double y = top;
  for (const Line& line : lines) {
    y += line.step * scale;
    if (line.titleOf) {
      const auto index = static_cast<std::size_t>(*line.titleOf);
      const Rgb& colour = chart_colours::third[index];
      const double mid = y - 3 * scale;
      marks.lines.push_back({{{left, mid}, {left + 22, mid}}, colour, 1.5, thirdDash[index]});
      marks.dots.push_back({{left + 11, mid}, 2.6 * scale, colour});
    }
    marks.texts.push_back({line.text, {left + 28, y}, line.size * scale, line.colour});
  }
  marks.texts.push_back(
      {"~ AN ESTIMATE FROM THE LINE", {left, y + footnote * scale}, 6.5 * scale, textGrey});
  if (firstSurveyShown(history) > 0) {
    marks.texts.push_back(
        {notShownText(history), {left, y + (footnote + 9) * scale}, 6.5 * scale, textGrey});
  }
}

}  // namespace

double TrendChartLayout::x(double day) const {
  return plot.left + (day - days.low) / (days.high - days.low) * (plot.right - plot.left);
}

double TrendChartLayout::y(double mu) const {
  return plot.bottom - (mu - margin.low) / (margin.high - margin.low) * (plot.bottom - plot.top);
}

TrendChartLayout trendChartLayout(const RunwayHistory& history, double width, double height) {
  TrendChartLayout layout;
  layout.plot = {40, 30, width - legendWidth, height - 30};
  double lowDay = 0, highDay = 0;
  double lowMu = std::min(0.0, minimumMargin(history)), highMu = 0;
  bool first = true;
  for (const SurveySummary& survey : shownSurveys(history)) {
    if (!atSpeed(history, survey)) continue;
    const double day = static_cast<double>(daysOf(survey.survey.date));
    lowDay = first ? day : std::min(lowDay, day);
    highDay = first ? day : std::max(highDay, day);
    first = false;
    for (Third third : thirds) {
      if (const std::optional<double> above = margin(survey, third)) {
        lowMu = std::min(lowMu, *above);
        highMu = std::max(highMu, *above);
      }
    }
  }
  const double asOf = static_cast<double>(daysOf(history.asOf));
  if (first) lowDay = asOf;
  highDay = std::max(highDay, asOf);
  for (const ThirdTrend& trend : history.trends) {
    for (const std::optional<CalendarDate>& estimate :
         {trend.planningLevelDate, trend.minimumLevelDate}) {
      if (estimate) highDay = std::max(highDay, static_cast<double>(daysOf(*estimate)));
    }
  }
  const double pad = std::max(15.0, (highDay - lowDay) * 0.04);
  layout.days = {lowDay - pad, highDay + pad, 0};
  layout.margin.step = niceStep(highMu - lowMu + 4, 8, 1);
  layout.margin.low = std::floor((lowMu - 1) / layout.margin.step) * layout.margin.step;
  layout.margin.high = std::ceil((highMu + 1) / layout.margin.step) * layout.margin.step;
  placeLabels(history, layout);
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
  for (const DayLine& line : layout.dayLines) addDayLine(marks, plot, line);

  // The two levels as lines of their own colour across the plot, named at its left.
  for (const LevelLine& level : levelLines(history)) {
    const double y = layout.y(level.margin);
    marks.lines.push_back({{{plot.left, y}, {plot.right, y}}, level.colour, 1.4});
    marks.texts.push_back({level.name, levelNameAt(layout, level), levelNameSize, level.colour});
  }

  for (const ThirdTrend& trend : history.trends) {
    const auto index = static_cast<std::size_t>(trend.third);
    const Rgb& colour = chart_colours::third[index];
    for (const SurveySummary& survey : shownSurveys(history)) {
      const std::optional<double> above = margin(survey, trend.third);
      if (!atSpeed(history, survey) || !above) continue;
      marks.dots.push_back(
          {{layout.x(static_cast<double>(daysOf(survey.survey.date))), layout.y(*above)},
           2.6,
           colour});
    }
    // The line over its cycle: from its first fitted survey to its last or its latest estimate.
    if (const std::optional<FittedLine> line = fittedLine(history, trend)) {
      const double from = static_cast<double>(daysOf(trend.firstDate));
      double to = static_cast<double>(daysOf(trend.lastDate));
      for (const std::optional<CalendarDate>& estimate :
           {trend.planningLevelDate, trend.minimumLevelDate}) {
        if (estimate) to = std::max(to, static_cast<double>(daysOf(*estimate)));
      }
      marks.lines.push_back(
          {{{layout.x(from), layout.y(line->at(from))}, {layout.x(to), layout.y(line->at(to))}},
           colour,
           1.5,
           thirdDash[index]});
    }
  }
  for (const EstimateLabel& estimate : layout.estimates) addEstimate(marks, estimate);
  addLegend(marks, history, plot, height);
  return marks;
}

}  // namespace musurvey

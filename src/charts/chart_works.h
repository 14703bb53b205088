#pragma once

#include <string>
#include <vector>

#include "history/runway_trend.h"

namespace musurvey {

// A work of the runway log as the history's charts mark it: its name and its date. Traffic is
// no work and is not marked.
struct ChartWork {
  CalendarDate date;
  std::string name;  // "RUBBER REMOVAL", "RESURFACING", "GROOVING", "OTHER WORK"
  // The widest the name can be, in ems of its font: its width in DejaVu Sans and a fifth more
  // for the wider faces a web page may show it in (the layouts are made without the font).
  double nameEms = 0;
};

// The works of the runway's log, in date order.
std::vector<ChartWork> chartWorks(const RunwayHistory& history);

}  // namespace musurvey

/*
 * Turns the runway log into the works that the charts mark, in the log's own order and without its
 * traffic entries.
 */
#include "charts/chart_works.h"

namespace musurvey {
namespace {

struct Named {
  const char* name;
  double ems;
};

// The names' widths in DejaVu Sans: 9.33, 7.15, 5.54 and 6.92 em.
Named namedWork(LoggedWork work) {
  // Each width returned is the measured one and a fifth more, to a tenth: 9.33 times 1.2 is
  // 11.196, so 11.2.
  switch (work) {
    case LoggedWork::rubberRemoval:
      return {"RUBBER REMOVAL", 11.2};
    case LoggedWork::resurfacing:
      return {"RESURFACING", 8.6};
    case LoggedWork::grooving:
      return {"GROOVING", 6.7};
    default:
      return {"OTHER WORK", 8.3};
  }
}

}  // namespace

std::vector<ChartWork> chartWorks(const RunwayHistory& history) {
  std::vector<ChartWork> works;
  for (const RunwayLogEntry& entry : history.log) {
    if (entry.work == LoggedWork::traffic) continue;
    const Named named = namedWork(entry.work);
    works.push_back({entry.date, named.name, named.ems});
  }
  return works;
}

}  // namespace musurvey

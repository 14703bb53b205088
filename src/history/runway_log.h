#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

// The runway log: the works done on a runway (rubber removal, resurfacing, grooving, other) and
// its traffic, kept by the airport beside the survey files as runway-log.csv.
namespace musurvey {

// The file name that makes a file in a folder of surveys the runway log of those surveys.
inline constexpr std::string_view runwayLogName = "runway-log.csv";

inline constexpr std::string_view runwayLogHeader =
    "airport,runway,date,work,from_ft,to_ft,landings_per_day,note";

enum class LoggedWork { rubberRemoval, resurfacing, grooving, other, traffic };

// "rubber removal", "resurfacing", "grooving", "other" or "traffic", as the log writes them.
std::string_view workName(LoggedWork work);

// Whether a work starts a maintenance cycle: a rubber removal, resurfacing or grooving.
bool startsCycle(LoggedWork work);

// The key that groups surveys and log entries into runways: the text without blanks around it,
// in capitals ("09l " and "09L" are one runway).
std::string runwayKeyText(std::string_view text);

struct RunwayLogEntry {
  std::string airport, runway;  // as the log writes them
  CalendarDate date;
  LoggedWork work = LoggedWork::other;
  // The stretch worked on, in feet from the threshold; both empty for the whole runway.
  std::optional<double> fromFt, toFt;
  std::optional<int> landingsPerDay;  // the traffic's, for a traffic entry only
  std::string note;
  int line = 0;  // where it stands in its log
};

// A line of the log that is not used, and why.
struct RunwayLogProblem {
  int line = 0;  // 1 for a header that is not the log's
  std::string problem;
};

struct RunwayLog {
  std::vector<RunwayLogEntry> entries;  // in the order of the file
  std::vector<RunwayLogProblem> problems;
};

// Reads the bytes of a runway log: the header exactly as runwayLogHeader (a byte order mark in
// front passed over), then one entry a line. A bad line (unknown work, a date not written
// YYYY-MM-DD, a bad number, a stretch whose to_ft is not above its from_ft or that has only one
// end, traffic without its count, a control byte) is a problem and is left out; a file whose
// header is not the log's has that one problem and no entries.
RunwayLog readRunwayLog(std::string_view bytes);

}  // namespace musurvey

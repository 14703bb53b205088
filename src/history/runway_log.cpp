#include "history/runway_log.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "history/history_text.h"
#include "text/csv_records.h"
#include "text/printable_text.h"
#include "text/trimmed.h"

namespace musurvey {
namespace {

enum Column : std::size_t {
  airport,
  runway,
  date,
  work,
  fromFt,
  toFt,
  landingsPerDay,
  note,
  columnCount
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view blanks = " \t";

constexpr std::array<LoggedWork, 5> works = {LoggedWork::rubberRemoval, LoggedWork::resurfacing,
                                             LoggedWork::grooving, LoggedWork::other,
                                             LoggedWork::traffic};

std::string quoted(std::string_view text) {
  return "\"" + printableText(text) + "\"";
}

bool sameWithoutCase(std::string_view one, std::string_view other) {
  if (one.size() != other.size()) return false;
  for (std::size_t i = 0; i < one.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(one[i])) !=
        std::tolower(static_cast<unsigned char>(other[i]))) {
      return false;
    }
  }
  return true;
}

bool hasControlByte(std::string_view text) {
  for (unsigned char byte : text) {
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// A distance in feet: a decimal number, not negative.
std::optional<double> feetFrom(std::string_view text) {
  double value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value) || value < 0) {
    return std::nullopt;
  }
  return value;
}

// A count of landings: a whole number, not negative.
std::optional<int> countFrom(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      value < 0) {
    return std::nullopt;
  }
  return value;
}

// The entry of one line, or the reason it is not one.
struct LineReading {
  RunwayLogEntry entry;
  std::string problem;
};

LineReading readLine(const std::array<std::string_view, columnCount>& fields) {
  LineReading reading;
  RunwayLogEntry& entry = reading.entry;
  for (std::string_view field : fields) {
    if (hasControlByte(field)) {
      reading.problem = "a control byte in " + quoted(field);
      return reading;
    }
  }
  const auto fail = [&](std::string problem) {
    reading.problem = std::move(problem);
    return reading;
  };
  entry.airport = std::string(trimmed(fields[airport], blanks));
  entry.runway = std::string(trimmed(fields[runway], blanks));
  if (entry.runway.empty()) return fail("the runway is empty");
  const std::optional<CalendarDate> day = parseIsoDate(trimmed(fields[date], blanks));
  if (!day) return fail("date " + quoted(fields[date]) + " is not a date written YYYY-MM-DD");
  entry.date = *day;

  const std::string_view workText = trimmed(fields[work], blanks);
  bool known = false;
  for (LoggedWork candidate : works) {
    if (sameWithoutCase(workText, workName(candidate))) {
      entry.work = candidate;
      known = true;
    }
  }
  if (!known) {
    return fail("work " + quoted(workText) +
                " is none of rubber removal, resurfacing, grooving, other, traffic");
  }

  const std::string_view from = trimmed(fields[fromFt], blanks);
  const std::string_view to = trimmed(fields[toFt], blanks);
  if (!from.empty() || !to.empty()) {
    if (from.empty() || to.empty()) {
      return fail("a stretch needs both from_ft and to_ft (both empty: the whole runway)");
    }
    entry.fromFt = feetFrom(from);
    if (!entry.fromFt) return fail("from_ft " + quoted(from) + " is not a distance in feet");
    entry.toFt = feetFrom(to);
    if (!entry.toFt) return fail("to_ft " + quoted(to) + " is not a distance in feet");
    if (*entry.toFt <= *entry.fromFt) return fail("to_ft " + quoted(to) + " is not above from_ft");
  }

  const std::string_view landings = trimmed(fields[landingsPerDay], blanks);
  if (!landings.empty()) {
    entry.landingsPerDay = countFrom(landings);
    if (!entry.landingsPerDay) {
      return fail("landings_per_day " + quoted(landings) + " is not a whole number");
    }
  }
  if (entry.work == LoggedWork::traffic && !entry.landingsPerDay) {
    return fail("traffic needs its landings_per_day");
  }
  if (entry.work != LoggedWork::traffic) entry.landingsPerDay.reset();
  entry.note = std::string(fields[note]);
  return reading;
}

}  // namespace

std::string_view workName(LoggedWork work) {
  switch (work) {
    case LoggedWork::rubberRemoval:
      return "rubber removal";
    case LoggedWork::resurfacing:
      return "resurfacing";
    case LoggedWork::grooving:
      return "grooving";
    case LoggedWork::other:
      return "other";
    case LoggedWork::traffic:
      return "traffic";
  }
  return "";
}

bool startsCycle(LoggedWork work) {
  return work == LoggedWork::rubberRemoval || work == LoggedWork::resurfacing ||
         work == LoggedWork::grooving;
}

std::string runwayKeyText(std::string_view text) {
  std::string key(trimmed(text, blanks));
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

RunwayLog readRunwayLog(std::string_view bytes) {
  RunwayLog log;
  if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
  csv::FieldReader reader(bytes);
  // One more than the log's columns, so that a line with too many shows.
  std::array<std::string_view, columnCount + 1> room;
  try {
    if (!reader.next(room)) {
      log.problems.push_back({1, "the file is empty"});
      return log;
    }
    std::string header;
    for (std::size_t i = 0; i < std::min(reader.fieldCount(), room.size()); ++i) {
      header += (i == 0 ? "" : ",") + std::string(room[i]);
    }
    if (reader.fieldCount() != columnCount || header != runwayLogHeader) {
      log.problems.push_back(
          {1, "the header is not a runway log's: " + std::string(runwayLogHeader)});
      return log;
    }
    while (reader.next(room)) {
      if (reader.fieldCount() != columnCount) {
        log.problems.push_back({reader.line(), std::to_string(reader.fieldCount()) +
                                                   " fields where the log has " +
                                                   std::to_string(columnCount)});
        continue;
      }
      std::array<std::string_view, columnCount> fields;
      std::copy_n(room.begin(), columnCount, fields.begin());
      LineReading reading = readLine(fields);
      if (!reading.problem.empty()) {
        log.problems.push_back({reader.line(), std::move(reading.problem)});
        continue;
      }
      reading.entry.line = reader.line();
      log.entries.push_back(std::move(reading.entry));
    }
  } catch (const csv::FormatError& error) {
    log.problems.push_back(
        {error.line(), std::string(error.what()) + "; the rest of the log is not read"});
  }
  return log;
}

}  // namespace musurvey

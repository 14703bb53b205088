// The runway log reader on any bytes: every line past the header is an entry or a problem, never
// both; an entry holds no control byte, a stretch has both ends with the end above the start, and
// a traffic entry its count.
#include "fuzz/fuzz_check.h"
#include "history/runway_log.h"

using namespace musurvey;

namespace {

bool hasControlByte(const std::string& text) {
  for (unsigned char byte : text) {
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunwayLog log = readRunwayLog(fuzz::bytesOf(data, size));
  int previous = 1;
  for (const RunwayLogEntry& entry : log.entries) {
    fuzz::check(entry.line > previous, "entries stand after the header, in the file's order");
    previous = entry.line;
    for (const RunwayLogProblem& problem : log.problems) {
      fuzz::check(problem.line != entry.line, "a line is an entry or a problem, not both");
    }
    fuzz::check(!entry.runway.empty(), "an entry names its runway");
    fuzz::check(!hasControlByte(entry.airport) && !hasControlByte(entry.runway) &&
                    !hasControlByte(entry.note),
                "no control byte in an entry");
    fuzz::check(entry.fromFt.has_value() == entry.toFt.has_value(), "a stretch has both ends");
    if (entry.fromFt) {
      fuzz::check(*entry.fromFt >= 0 && *entry.toFt > *entry.fromFt, "a stretch runs forward");
    }
    fuzz::check((entry.work == LoggedWork::traffic) == entry.landingsPerDay.has_value(),
                "traffic, and only traffic, has its count");
  }
  for (const RunwayLogProblem& problem : log.problems) {
    fuzz::check(problem.line >= 1 && !problem.problem.empty(), "a problem names its line");
  }
  return 0;
}

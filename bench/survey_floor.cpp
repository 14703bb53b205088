// The floors that `musurvey history` and `musurvey evaluate` are measured against: what reading
// survey files costs with no survey made of them, on one thread.
//
//   musurvey_survey_floor read FILE...   each file into one buffer used again, the readings summed
//                                        (found from each line's end)
//   musurvey_survey_floor split FILE...  the same, every record split into its fields by the
//                                        program's field reader
//
// Prints the sum of the readings (so that nothing is left out) and the seconds its loop took;
// the benchmarks time it as a whole process, as they time the program.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "text/csv_records.h"

namespace {

constexpr std::size_t readingColumn = 16;  // of the 19 columns the program writes

// The file into `buffer`, which keeps its room from one file to the next.
bool readInto(const char* path, std::string& buffer) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  buffer.clear();
  char chunk[1 << 16];
  for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
    buffer.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

double number(std::string_view field) {
  double value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

// The reading of each row, the third field from its end (average and flag follow it, neither
// ever quoted), found by looking back from the line end: the plainest reading of the rows.
double readingsFromTheEnd(std::string_view text) {
  double sum = 0;
  std::size_t at = text.find('\n');  // past the header row
  while (at != std::string_view::npos && at + 1 < text.size()) {
    const std::size_t start = at + 1;
    at = text.find('\n', start);
    std::string_view line = text.substr(start, at == std::string_view::npos ? at : at - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t flag = line.rfind(',');
    const std::size_t average = flag == 0 || flag == std::string_view::npos
                                    ? std::string_view::npos
                                    : line.rfind(',', flag - 1);
    if (average == 0 || average == std::string_view::npos) continue;
    const std::size_t reading = line.rfind(',', average - 1);
    if (reading == std::string_view::npos) continue;
    sum += number(line.substr(reading + 1, average - reading - 1));
  }
  return sum;
}

double readingsBySplitting(std::string_view text) {
  musurvey::csv::FieldReader reader(text);
  std::vector<std::string_view> fields(32);
  double sum = 0;
  if (!reader.next(fields)) return 0;  // the header row
  while (reader.next(fields)) {
    if (reader.fieldCount() > readingColumn) sum += number(fields[readingColumn]);
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "read") != 0 && std::strcmp(argv[1], "split") != 0)) {
    std::fprintf(stderr, "usage: musurvey_survey_floor read|split FILE...\n");
    return 2;
  }
  const bool split = std::strcmp(argv[1], "split") == 0;
  const auto start = std::chrono::steady_clock::now();
  std::string buffer;
  double sum = 0;
  for (int i = 2; i < argc; ++i) {
    if (!readInto(argv[i], buffer)) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    sum += split ? readingsBySplitting(buffer) : readingsFromTheEnd(buffer);
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("%.1f %.6f\n", sum, seconds.count());
  return 0;
}

// The floors that `musurvey history` and `musurvey evaluate` are measured against: what reading
// survey files costs with no survey made of them, on one thread.
//
//   musurvey_survey_floor read FILE...   each file into one buffer used again, the readings summed
//   musurvey_survey_floor split FILE...  the same, every record split into its fields by the
//                                        program's field reader
//
// Prints the sum of the readings (so that nothing is left out) and the seconds it took.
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

// The reading of each row found by counting the commas outside quotes, in one scan of the
// bytes (no field of the benchmarks' files holds a line end).
double readingsByCommas(std::string_view text) {
  double sum = 0;
  std::size_t at = text.find('\n');  // past the header row
  while (at != std::string_view::npos && at + 1 < text.size()) {
    std::size_t field = 0, start = at + 1;
    std::size_t i = start;
    bool quoted = false;
    for (; i < text.size() && text[i] != '\n'; ++i) {
      if (text[i] == '"') quoted = !quoted;
      if (text[i] != ',' || quoted) continue;
      if (field == readingColumn) break;
      ++field;
      start = i + 1;
    }
    if (field == readingColumn) sum += number(text.substr(start, i - start));
    at = text.find('\n', i);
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
    sum += split ? readingsBySplitting(buffer) : readingsByCommas(buffer);
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("%.1f %.6f\n", sum, seconds.count());
  return 0;
}

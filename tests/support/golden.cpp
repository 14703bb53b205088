/*
 * Compares text or a dumped screen with a checked-in file and, where they differ, builds a failure
 * message that lists the differing lines. The public matchers all end in compareWithGolden and
 * differ in how they turn their input into text and how they label a line. goldenBytes supplies
 * the expected side and, when the environment asks for it, first writes the file from the actual
 * bytes, so such a run compares the output with itself. The verdict rests on whole byte strings;
 * splitting into lines serves the message alone.
 */
#include "support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

namespace musurvey::testing {
namespace {

// The differing lines shown at most; the count of the rest follows.
constexpr int shownDifferences = 12;

std::string pathOf(const std::string& relativePath) {
  return std::string(MUSURVEY_SOURCE_DIR) + "/tests/" + relativePath;
}

// A line feed ends a line and does not start another, so "a\nb" and "a\nb\n" both give two lines,
// and an empty text gives none. A carriage return stays in its line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A line in double quotes with a carriage return as \r and other control bytes as \xNN; UTF-8
// stays as it is.
std::string visible(const std::string& line) {
  std::string shown = "\"";
  for (const char c : line) {
    // Where char is signed, UTF-8 bytes are negative and would pass the test for less than 32; as
    // unsigned they are 128 or more and stay unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (byte < 32 || byte == 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

using LineLabel = std::function<std::string(std::size_t index)>;

::testing::AssertionResult compareWithGolden(const std::string& relativePath,
                                             const std::string& actual, const LineLabel& label) {
  const std::string expected = goldenBytes(relativePath, actual);
  if (expected == actual) return ::testing::AssertionSuccess();
  // goldenBytes answers for an unreadable file with a text of its own, so this test comes before
  // that text could be listed as expected lines.
  if (!std::filesystem::exists(pathOf(relativePath))) {
    return ::testing::AssertionFailure()
           << "tests/" << relativePath << " is missing (MUSURVEY_UPDATE_GOLDEN=1 writes it)";
  }
  const std::vector<std::string> want = linesOf(expected);
  const std::vector<std::string> got = linesOf(actual);
  std::ostringstream message;
  message << "differs from tests/" << relativePath
          << " (MUSURVEY_UPDATE_GOLDEN=1 writes it anew; review the change):";
  int differences = 0;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    // A null pointer marks a side that has run out of lines, which keeps it apart from an empty
    // line: "(none)" against "\"\"".
    const std::string* wanted = i < want.size() ? &want[i] : nullptr;
    const std::string* gotten = i < got.size() ? &got[i] : nullptr;
    if (wanted != nullptr && gotten != nullptr && *wanted == *gotten) continue;
    // Counting goes on past the limit: with 15 differing lines, 12 are shown and the message ends
    // with "and 3 more lines".
    if (++differences > shownDifferences) continue;
    message << "\n  " << label(i) << "\n    expected: " << (wanted ? visible(*wanted) : "(none)")
            << "\n    actual:   " << (gotten ? visible(*gotten) : "(none)");
  }
  if (differences > shownDifferences) {
    message << "\n  and " << differences - shownDifferences << " more lines";
  }
  // The bytes differ but no line does, which linesOf allows just when one side lacks the final
  // line feed.
  if (differences == 0) message << "\n  the same lines, but the file's last line end differs";
  return ::testing::AssertionFailure() << message.str();
}

}  // namespace

std::string goldenBytes(const std::string& relativePath, const std::string& actual) {
  const std::string path = pathOf(relativePath);
  if (std::getenv("MUSURVEY_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is opened for reading below.
    std::ofstream(path, std::ios::binary) << actual;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing golden file " + path + ")";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

::testing::AssertionResult matchesGolden(const std::string& relativePath,
                                         const std::string& actual) {
  return compareWithGolden(relativePath, actual,
                           [](std::size_t index) { return "line " + std::to_string(index + 1); });
}

std::string screenText(const ScreenDump& screen) {
  std::string text =
      "cursor " + std::to_string(screen.row) + "," + std::to_string(screen.column) + "\n";
  for (const std::string& row : screen.rows) text += row + "\n";
  return text;
}

::testing::AssertionResult matchesGoldenScreen(const std::string& relativePath,
                                               const ScreenDump& screen) {
  return compareWithGolden(relativePath, screenText(screen), [](std::size_t index) {
    return index == 0 ? std::string("cursor") : "row " + std::to_string(index);
  });
}

::testing::AssertionResult isScreen(const std::string& folder, const std::string& name,
                                    const ScreenDump& screen) {
  return matchesGoldenScreen(folder + "/golden/" + name + ".screen", screen);
}

}  // namespace musurvey::testing

/*
 * Runs readAtMost on regular files, a pipe, an endless device and a directory, and compares the
 * result with bytes the test itself produced. The function returns 0 or an errno and fills a
 * string with at most one byte more than the given largest size. That extra byte is how a caller
 * tells a file of exactly the largest size from a larger one. The tests open and close the
 * descriptors themselves.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>
#include <tuple>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey {
namespace {

using testing::ScratchDirectory;
using testing::writeHostFile;

// A recognisable text of `size` bytes, so that a byte read twice or left out shows.
std::string counting(std::size_t size) {
  // The step of 7 shares no factor with 26, so the text runs a, h, o, v, c and takes in every
  // letter before it repeats after 26 bytes.
  std::string text(size, ' ');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
  return text;
}

struct FileCase {
  const char* what;
  std::size_t size;
  std::size_t largest;
  std::size_t expected;  // the bytes read: the whole file, or largest + 1 of a larger one
};

class ReadAtMostOfAFile : public ::testing::TestWithParam<FileCase> {};

// A size of 70,001 with 70,000 allowed gives all 70,001 bytes, and 500,000 gives the same count,
// so the result shows that a file is too large but not by how much.
TEST_P(ReadAtMostOfAFile, TakesTheWholeFileOrOneByteMoreThanAllowed) {
  const FileCase& c = GetParam();
  ScratchDirectory dir;
  const std::string content = counting(c.size);
  writeHostFile(dir.path() / "file", content);
  const int fd = ::open((dir.path() / "file").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string bytes;
  EXPECT_EQ(readAtMost(fd, c.largest, bytes), 0);
  ::close(fd);
  EXPECT_EQ(bytes, content.substr(0, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadAtMostOfAFile,
                         ::testing::Values(FileCase{"empty", 0, 100, 0},
                                           FileCase{"small", 5000, 100'000, 5000},
                                           FileCase{"beyond one step", 200'000, 1'000'000, 200'000},
                                           FileCase{"exactly the largest", 70'000, 70'000, 70'000},
                                           FileCase{"one byte too many", 70'001, 70'000, 70'001},
                                           FileCase{"far too large", 500'000, 70'000, 70'001}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "beyond
                           // one step" becomes beyond_one_step. Two descriptions that differ only
                           // in punctuation would clash.
                           std::string name = info.param.what;
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(ReadAtMost, ReadsAPipeInStepsAndStopsPastTheLargest) {
  for (const auto& [size, largest, expected] :
       {std::tuple<std::size_t, std::size_t, std::size_t>{300'000, 1'000'000, 300'000},
        {300'000, 100'000, 100'001}}) {
    int ends[2];
    // This must stay ahead of the thread: an assertion that returned with the writer still
    // joinable would end the whole program.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const std::string content = counting(size);
    // The writer stops at the closed pipe once the reader has what it wants: its SIGPIPE is
    // blocked, so the write fails with EPIPE.
    std::thread writer([&] {
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      std::size_t written = 0;
      // A write to a pipe may take only part of the bytes, so the loop goes on from what was
      // written.
      while (written < content.size()) {
        const ssize_t n = ::write(ends[1], content.data() + written, content.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
      }
      ::close(ends[1]);
    });
    std::string bytes;
    EXPECT_EQ(readAtMost(ends[0], largest, bytes), 0);
    ::close(ends[0]);
    // The read end has to be closed before this join. In the second case the reader stops after
    // 100,001 of 300,000 bytes, and a writer waiting on a full pipe would otherwise never return.
    writer.join();
    EXPECT_EQ(bytes, content.substr(0, expected)) << size << " bytes, at most " << largest;
  }
}

// The device never reports an end, so only the limit stops the reading.
TEST(ReadAtMost, ReadsADeviceWithoutASizeOnlyUpToOneByteMoreThanAllowed) {
  const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string bytes;
  EXPECT_EQ(readAtMost(fd, 100'000, bytes), 0);
  ::close(fd);
  EXPECT_EQ(bytes, std::string(100'001, '\0'));
}

// A directory can be opened for reading, but read fails on it with EISDIR. The string is filled
// beforehand to show that a failure leaves it alone.
TEST(ReadAtMost, GivesTheErrnoOfAFailedReadAndKeepsWhatWasThere) {
  ScratchDirectory dir;
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string bytes = "kept";
  EXPECT_EQ(readAtMost(fd, 100, bytes), EISDIR);
  ::close(fd);
  EXPECT_EQ(bytes, "kept");
}

}  // namespace
}  // namespace musurvey

#pragma once

#include <cstddef>
#include <string>

namespace musurvey {

// What reading a small file of the host found.
struct RegularFileRead {
  enum class Status {
    read,        // `bytes` holds the whole file
    missing,     // no such file (ENOENT)
    notRegular,  // a directory, FIFO, device or socket: never read, so it cannot hang or flood
    tooLarge,    // more bytes than the reader allows
    failed,      // the host refused (`error` holds its errno)
  };
  Status status = Status::failed;
  std::string bytes;
  int error = 0;
};

// Reads a regular file of at most `largest` bytes. Opened without blocking (a FIFO gives
// notRegular at once instead of waiting for a writer), and never read past `largest` + 1 bytes,
// whatever its size claims (an 8 GB sparse file, a link to /dev/zero).
RegularFileRead readRegularFile(const std::string& path, std::size_t largest);

// Appends what `fd` gives up to its end, until `bytes` holds `largest` + 1 bytes at most: `bytes`
// longer than `largest` tells that there was more. Gives the errno of a failed read, else 0, with
// `bytes` holding what was read before it.
int readAtMost(int fd, std::size_t largest, std::string& bytes);

}  // namespace musurvey

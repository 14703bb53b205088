#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace musurvey {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

RegularFileRead readRegularFile(const std::string& path, std::size_t largest) {
  RegularFileRead result;
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    result.error = errno;
    result.status =
        result.error == ENOENT ? RegularFileRead::Status::missing : RegularFileRead::Status::failed;
    return result;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.status = RegularFileRead::Status::notRegular;
    return result;
  }
  if (static_cast<std::size_t>(st.st_size) > largest) {
    result.status = RegularFileRead::Status::tooLarge;
    return result;
  }
  // The size may change while the file is read: one byte more than allowed tells that it grew.
  result.error = readAtMost(file.fd, largest, result.bytes);
  if (result.error != 0) {
    result.bytes.clear();
    return result;
  }
  if (result.bytes.size() > largest) {
    result.bytes.clear();
    result.status = RegularFileRead::Status::tooLarge;
    return result;
  }
  result.status = RegularFileRead::Status::read;
  return result;
}

int readAtMost(int fd, std::size_t largest, std::string& bytes) {
  // A regular file tells its size: room for all of it, and for the byte that tells it grew, is
  // made at once, so that its string is not moved again and again as it grows.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.reserve(bytes.size() + std::min(static_cast<std::size_t>(st.st_size), largest) + 1);
  }
  char buffer[65536];
  while (bytes.size() <= largest) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, largest + 1 - bytes.size()));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return 0;
}

}  // namespace musurvey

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
  // The bytes go from the host straight into the string, each copied once. A regular file is
  // asked for its size and one byte more in its first read, which then takes it whole; what tells
  // no size (a pipe, a device) or grows comes in steps.
  constexpr std::size_t step = 64 * 1024;
  struct stat st {};
  std::size_t room = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                         ? static_cast<std::size_t>(st.st_size) + 1
                         : step;
  std::size_t filled = bytes.size();
  while (filled <= largest) {
    const std::size_t asked = std::min(room, largest + 1 - filled);
    bytes.resize(filled + asked);
    const ssize_t got = ::read(fd, bytes.data() + filled, asked);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      const int error = got < 0 ? errno : 0;
      bytes.resize(filled);
      return error;
    }
    filled += static_cast<std::size_t>(got);
    // The next read fills the room the string has left, which is where a regular file's end is
    // found, or a new step.
    room = bytes.capacity() > filled ? bytes.capacity() - filled : step;
  }
  bytes.resize(filled);
  return 0;
}

}  // namespace musurvey

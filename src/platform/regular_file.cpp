#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  char buffer[4096];
  while (result.bytes.size() <= largest) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.bytes.clear();
      return result;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (result.bytes.size() > largest) {
    result.bytes.clear();
    result.status = RegularFileRead::Status::tooLarge;
    return result;
  }
  result.status = RegularFileRead::Status::read;
  return result;
}

}  // namespace musurvey

#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace musurvey {

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

DirectoryLock::Outcome DirectoryLock::take(const std::string& directoryPath) {
  // Close-on-exec, so that a spooler started for the printer never holds the lock after us.
  const int fd = ::open(directoryPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Outcome::unavailable;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Outcome::heldElsewhere : Outcome::unavailable;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Outcome::taken;
}

}  // namespace musurvey

#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace musurvey {
namespace {

// Locks the open file without waiting; the errno of the failure, or 0.
int lockExclusively(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Whether the name leads, without a link, to the open file.
bool nameLeadsTo(const std::string& name, int fd) {
  struct stat named {};
  struct stat held {};
  return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

}  // namespace

DirectoryLock::~DirectoryLock() {
  release();
}

void DirectoryLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  lockFile_.clear();
  directory_.clear();
}

DirectoryLock::Outcome DirectoryLock::take(const std::string& directoryPath) {
  // Close-on-exec, so that a spooler started for the printer never holds the lock after us.
  const int fd = ::open(directoryPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Outcome::unavailable;
  const int failure = lockExclusively(fd);
  if (failure != 0) {
    ::close(fd);
    if (failure == EWOULDBLOCK) return Outcome::heldElsewhere;
    // A lock emulated on a network file system needs a file open for writing.
    if (failure == EBADF || failure == ENOLCK) return takeByLockFile(directoryPath);
    return Outcome::unavailable;
  }
  release();
  fd_ = fd;
  return Outcome::taken;
}

DirectoryLock::Outcome DirectoryLock::takeByLockFile(const std::string& directoryPath) {
  const std::string name = directoryPath + "/" + lockFileName;
  // The name may be replaced between the open and the lock: a file locked that the name no
  // longer leads to holds nothing, and the name is opened again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return Outcome::unavailable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return Outcome::unavailable;
    }
    const int failure = lockExclusively(fd);
    if (failure != 0) {
      ::close(fd);
      return failure == EWOULDBLOCK ? Outcome::heldElsewhere : Outcome::unavailable;
    }
    if (nameLeadsTo(name, fd)) {
      release();
      fd_ = fd;
      lockFile_ = name;
      directory_ = directoryPath;
      return Outcome::taken;
    }
    ::close(fd);
  }
  return Outcome::unavailable;
}

bool DirectoryLock::stillHeld() {
  if (fd_ < 0) return false;
  if (lockFile_.empty() || nameLeadsTo(lockFile_, fd_)) return true;
  // The name was deleted or replaced: another program may lock what stands there now, so this
  // one holds the directory only if it can lock that itself.
  const std::string directory = directory_;
  release();
  return takeByLockFile(directory) == Outcome::taken;
}

}  // namespace musurvey

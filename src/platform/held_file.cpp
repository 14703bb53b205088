#include "platform/held_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace musurvey {
namespace {

constexpr auto retryInterval = std::chrono::milliseconds(20);

// Tries once to lock the whole file for writing: 0 when held, EAGAIN while another program holds
// it, another errno when the host gives no lock.
int tryLock(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
  const int failure = errno;
  return failure == EACCES ? EAGAIN : failure;
}

bool sameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

HeldFile::Outcome HeldFile::take(const std::string& path, std::chrono::milliseconds wait) {
  release();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // A lock for writing needs the file open for writing (on a network folder, too).
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Outcome::missing : Outcome::notHeld;
    const int locked = tryLock(fd);
    // The holder may have put a new file in place meanwhile: then that one is to be held.
    if (locked == 0 && sameFile(fd, path)) {
      fd_ = fd;
      path_ = path;
      return Outcome::held;
    }
    ::close(fd);
    if (locked != 0 && locked != EAGAIN) return Outcome::notHeld;
    if (std::chrono::steady_clock::now() >= deadline) return Outcome::heldTooLong;
    std::this_thread::sleep_for(retryInterval);
  }
}

void HeldFile::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace musurvey

#include "platform/host_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "platform/stale_temporaries.h"

namespace musurvey {
namespace {

int syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // File systems that cannot sync a directory say so with EINVAL; there is nothing more to do.
  return result == EINVAL ? 0 : result;
}

// Renames the file to a name that no file holds, in one step, so that of two programs saving
// at once under one name (two machines on a shared folder) the second gets EEXIST instead of
// replacing the first one's file. A file system without that rename (NFS) gets a hard link and
// the temporary name removed; one without hard links either gets the plain rename. 0 or errno.
int claimName(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

HostOutputFile::HostOutputFile(const HostNames& names) : names_(names) {}

HostOutputFile::~HostOutputFile() {
  discard();
}

void HostOutputFile::begin(const HostName& target, mode_t mode, Placing placing) {
  discard();
  target_ = target;
  mode_ = mode;
  placing_ = placing;
  bytes_.clear();
  ensureTemporary();
  open_ = true;
}

void HostOutputFile::fail(int hostErrno) {
  dropTemporary();
  // "No such file" while a file is written means its folder is gone or refuses new files (a
  // drive on /proc): a path that cannot be used, never a file not found, whose recovery would
  // write into the file read last.
  if (hostErrno == ENOENT)
    raiseError(errorNumberFor(FileStep::writing, NameCondition::missingDirectory));
  raiseError(errorNumberFor(FileStep::writing, hostErrno));
}

void HostOutputFile::ensureTemporary() {
  if (fd_ >= 0) return;
  std::string pattern = target_.path + std::string(temporarySuffix) + "XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) fail(errno);
  fd_ = fd;
  temporaryPath_ = pattern;
  if (::fchmod(fd_, mode_) != 0) fail(errno);
}

void HostOutputFile::writeBytes(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd_, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void HostOutputFile::put(std::uint8_t character) {
  const char byte = static_cast<char>(character);
  putText(std::string_view(&byte, 1));
}

void HostOutputFile::putText(std::string_view text) {
  if (!open_) raiseError(errnum::badFileNumber);
  bytes_.append(text);
}

void HostOutputFile::endLine() {
  putText("\r\n");
}

void HostOutputFile::retractTo(std::size_t count) {
  if (open_ && count < bytes_.size()) bytes_.resize(count);
}

void HostOutputFile::complete() {
  if (!open_) return;
  ensureTemporary();
  writeBytes(bytes_.data(), bytes_.size());
  if (::fsync(fd_) != 0) fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
  if (placing_ == Placing::newName) {
    if (const int e = claimName(temporaryPath_, target_.path)) {
      if (e != EEXIST) fail(e);
      dropTemporary();
      raiseError(errnum::fileAlreadyExists);
    }
  } else if (::rename(temporaryPath_.c_str(), target_.path.c_str()) != 0) {
    fail(errno);
  }
  temporaryPath_.clear();
  // The new file is in place; a failure to sync its directory is still reported, but nothing
  // is left to undo.
  open_ = false;
  bytes_.clear();
  if (const int e = syncDirectory(target_.directory)) {
    raiseError(errorNumberFor(FileStep::writing, e));
  }
}

void HostOutputFile::dropTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
}

void HostOutputFile::discard() {
  dropTemporary();
  open_ = false;
  bytes_.clear();
}

}  // namespace musurvey

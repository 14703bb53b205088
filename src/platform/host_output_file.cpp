#include "platform/host_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "platform/directory_sync.h"
#include "platform/stale_temporaries.h"

namespace musurvey {

HostOutputFile::HostOutputFile(const HostNames& names) : names_(names) {}

HostOutputFile::~HostOutputFile() {
  discard();
}

void HostOutputFile::begin(const HostName& target, mode_t mode, Placing placing) {
  discard();
  target_ = target;
  mode_ = mode;
  placing_ = placing;
  ownDescriptor_ = -1;
  bytes_.clear();
  if (placing_ != Placing::into) ensureTemporary();
  open_ = true;
}

void HostOutputFile::beginInto(const HostName& target, int ownDescriptor) {
  begin(target, 0, Placing::into);
  ownDescriptor_ = ownDescriptor;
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
  if (written_) dropTemporary();  // no longer the whole file
  bytes_.append(text);
}

void HostOutputFile::endLine() {
  putText("\r\n");
}

void HostOutputFile::retractTo(std::size_t count) {
  if (!open_ || count >= bytes_.size()) return;
  if (written_) dropTemporary();
  bytes_.resize(count);
}

void HostOutputFile::writeTemporary() {
  if (written_) return;
  ensureTemporary();
  writeBytes(bytes_.data(), bytes_.size());
  if (::fsync(fd_) != 0) fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
  written_ = true;
}

void HostOutputFile::complete() {
  if (!open_) return;
  if (placing_ == Placing::into) return writeInto();
  writeTemporary();
  if (placing_ == Placing::newName) {
    if (!claim(target_.path)) {
      dropTemporary();
      raiseError(errnum::fileAlreadyExists);
    }
  } else if (::rename(temporaryPath_.c_str(), target_.path.c_str()) != 0) {
    fail(errno);
  }
  finishInPlace();
}

// The new file is in place; a failure to sync its directory is still reported, but nothing is
// left to undo.
void HostOutputFile::finishInPlace() {
  temporaryPath_.clear();
  written_ = false;
  open_ = false;
  bytes_.clear();
  if (const int e = syncDirectory(target_.directory)) {
    raiseError(errorNumberFor(FileStep::writing, e));
  }
}

// No temporary file and no sync: a device or a pipe is written as a shell's redirection writes
// it. One of the program's own descriptors is written through, so that what the program writes
// there next follows. A regular file reached through another's /proc link is an open file that
// may hold bytes already: its bytes go after them.
void HostOutputFile::writeInto() {
  const int fd = ownDescriptor_ >= 0
                     ? ::fcntl(ownDescriptor_, F_DUPFD_CLOEXEC, 0)
                     : ::open(target_.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fail(errno);
  fd_ = fd;
  struct stat st {};
  if (ownDescriptor_ < 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    if (::fcntl(fd_, F_SETFL, O_APPEND) != 0) fail(errno);
  }
  writeBytes(bytes_.data(), bytes_.size());
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
  open_ = false;
  bytes_.clear();
}

// The one rename that never replaces a file; where the file system knows no such rename, a hard
// link claims the name as well; on one without either (some FAT drivers) the name is tested and
// taken as close together as the host allows.
bool HostOutputFile::claim(const std::string& path) {
  const char* from = temporaryPath_.c_str();
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) fail(errno);
  if (::link(from, path.c_str()) == 0) {
    ::unlink(from);
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) fail(errno);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return false;
  if (::rename(from, path.c_str()) != 0) fail(errno);
  return true;
}

bool HostOutputFile::completeAsNew(const HostName& name) {
  if (!open_) return true;
  // The temporary file lies beside its name: after a path re-entry, beside the new one.
  if (name.directory != target_.directory) dropTemporary();
  target_ = name;
  writeTemporary();
  if (!claim(target_.path)) return false;
  finishInPlace();
  return true;
}

void HostOutputFile::dropTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  written_ = false;
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
}

void HostOutputFile::discard() {
  dropTemporary();
  open_ = false;
  bytes_.clear();
}

}  // namespace musurvey

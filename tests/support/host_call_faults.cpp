/*
 * Stands between the program and the system for a few file calls, and makes a call fail with a set
 * errno when the living HostCallFaults says so. Each wrapper asks injected, which reaches that
 * object through the file-wide pointer `active`; errnoFor counts the call and decides. On 0 the
 * wrapper hands its arguments unchanged to the real call. The pointer has no lock, and neither
 * have the counters.
 */
#include "support/host_call_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace musurvey::testing {
namespace {

HostCallFaults* active = nullptr;

bool isRegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// The access mode is a field of two bits in which O_RDONLY is 0, so it has to be masked out and
// compared, not tested as a flag. A descriptor that fcntl rejects counts as not open for writing.
bool openForWriting(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// The errno with which the call is to fail, or 0; nothing fails while no faults live.
int injected(HostCall call) {
  return active != nullptr ? active->errnoFor(call) : 0;
}

}  // namespace

// A second object would take over the pointer and, when it ended, clear it for the first as well,
// so the process stops here instead.
HostCallFaults::HostCallFaults() {
  if (active != nullptr) {
    std::fputs("HostCallFaults: one at a time\n", stderr);
    std::abort();
  }
  active = this;
}

HostCallFaults::~HostCallFaults() {
  active = nullptr;
}

void HostCallFaults::fail(HostCall call, int hostErrno, int after, int times) {
  // The enumerator's value is the index, so a new HostCall needs a larger kinds_. A second fail
  // for the same kind replaces the first one, while the count of calls made runs on.
  Kind& kind = kinds_[static_cast<int>(call)];
  kind.hostErrno = hostErrno;
  kind.after = after;
  kind.times = times;
}

int HostCallFaults::errnoFor(HostCall call) {
  Kind& kind = kinds_[static_cast<int>(call)];
  // Counted before anything is decided, so made also covers calls that pass. With after 1 and
  // times 2, the first call uses up `after` and passes, the second and third fail, and the fourth
  // finds times at 0 and passes.
  ++kind.made;
  if (kind.times == 0) return 0;
  if (kind.after > 0) {
    --kind.after;
    return 0;
  }
  --kind.times;
  return kind.hostErrno;
}

}  // namespace musurvey::testing

// The wrapped calls: the linker sends the program's calls of `name` to `__wrap_name`, and
// `__real_name` to the system's.
extern "C" {

int __real_mkostemp(char* pattern, int flags);
ssize_t __real_write(int fd, const void* bytes, size_t count);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t offset);
int __real_fdatasync(int fd);

}  // extern "C"

namespace {

using musurvey::testing::HostCall;
using musurvey::testing::injected;

// Sets errno and gives the failure result of a call.
template <typename Result>
Result failWith(int hostErrno, Result failure) {
  errno = hostErrno;
  return failure;
}

}  // namespace

extern "C" {

int __wrap_mkostemp(char* pattern, int flags) {
  if (const int e = injected(HostCall::createTemporary)) return failWith(e, -1);
  return __real_mkostemp(pattern, flags);
}

ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  // Output to a terminal or a pipe is neither counted nor failed, so it cannot use up a fault
  // meant for a file.
  if (musurvey::testing::active != nullptr && musurvey::testing::isRegularFile(fd)) {
    if (const int e = injected(HostCall::write)) return failWith<ssize_t>(e, -1);
  }
  return __real_write(fd, bytes, count);
}

int __wrap_fsync(int fd) {
  if (musurvey::testing::active != nullptr) {
    const HostCall call =
        musurvey::testing::isDirectory(fd) ? HostCall::syncDirectory : HostCall::syncFile;
    if (const int e = injected(call)) return failWith(e, -1);
  }
  return __real_fsync(fd);
}

// A close that fails has still closed the descriptor, as on Linux.
int __wrap_close(int fd) {
  if (musurvey::testing::active != nullptr && musurvey::testing::isRegularFile(fd) &&
      musurvey::testing::openForWriting(fd)) {
    if (const int e = injected(HostCall::closeWritten)) {
      // The real close comes first, so that the descriptor does not leak and its own errno cannot
      // overwrite the injected one.
      __real_close(fd);
      return failWith(e, -1);
    }
  }
  return __real_close(fd);
}

int __wrap_rename(const char* from, const char* to) {
  if (const int e = injected(HostCall::rename)) return failWith(e, -1);
  return __real_rename(from, to);
}

ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  if (const int e = injected(HostCall::writeAt)) return failWith<ssize_t>(e, -1);
  return __real_pwrite(fd, bytes, count, offset);
}

int __wrap_fdatasync(int fd) {
  if (const int e = injected(HostCall::syncData)) return failWith(e, -1);
  return __real_fdatasync(fd);
}

}  // extern "C"

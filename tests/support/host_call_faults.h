#pragma once

#include <array>

namespace musurvey::testing {

// The host calls by which HostDevices writes a file or grows one. A full disk, a failed sync or a
// medium taken out cannot be made in a scratch directory, so the test executable is linked with
// these calls wrapped (-Wl,--wrap, see CMakeLists.txt): they pass straight through to the system,
// unless a HostCallFaults says that one is to fail.
enum class HostCall {
  createTemporary,  // mkostemp
  write,            // write to a regular file
  syncFile,         // fsync of a regular file
  closeWritten,     // close of a regular file open for writing
  rename,           // rename
  syncDirectory,    // fsync of a directory
  writeAt,          // pwrite: a line of the data set journal
  syncData,         // fdatasync: the journal's line to the disk
};

// While it lives, makes chosen host calls fail with a chosen errno, as they would on a host
// whose disk is full or whose medium is gone; the code under test runs unchanged. One lives at
// a time.
//
//   HostCallFaults faults;
//   faults.fail(HostCall::syncFile, EIO);          // the next sync of a file fails once
//   faults.fail(HostCall::write, ENOSPC, 1, 2);    // the second and third writes fail
class HostCallFaults {
 public:
  HostCallFaults();
  ~HostCallFaults();
  HostCallFaults(const HostCallFaults&) = delete;
  HostCallFaults& operator=(const HostCallFaults&) = delete;

  // The call fails with `hostErrno` after `after` calls of its kind have passed, `times` times.
  void fail(HostCall call, int hostErrno, int after = 0, int times = 1);
  // How many calls of the kind were made since this lived, failed ones included.
  int made(HostCall call) const { return kinds_[static_cast<int>(call)].made; }

  // For the wrappers: the errno with which this call is to fail, or 0 to let it through.
  int errnoFor(HostCall call);

 private:
  struct Kind {
    int made = 0;
    int hostErrno = 0;
    int after = 0;
    int times = 0;
  };
  std::array<Kind, 8> kinds_{};
};

}  // namespace musurvey::testing

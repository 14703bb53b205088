#pragma once

#include <string>

namespace musurvey {

// An advisory lock (flock) on a directory itself, opened read-only, held from take() until the
// object is destroyed or the process ends, however it ends. No name in the directory can stand
// in for it: a lock file could be deleted, replaced or made a link while the lock is held, and a
// second program would then lock another file of the same name.
//
// Where the host gives no lock on a directory opened read-only (a network file system whose
// locks need a file open for writing), the lock is taken on the lock file MUSURVEY.LCK in it
// instead, made when missing and never removed. Since a name can be deleted or replaced, that
// lock counts only while the name still leads to the file locked: stillHeld() checks it, and
// takes the lock again on a name that was deleted or replaced, so that of two programs only
// one ever holds it.
class DirectoryLock {
 public:
  enum class Outcome {
    taken,
    heldElsewhere,  // another process holds it
    // The directory cannot be opened, or the host gives no lock on it (a directory that is gone
    // or may not be read, a network share without locks): nobody can hold it.
    unavailable,
  };

  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock on the directory without waiting; creates nothing unless the lock file is
  // needed.
  Outcome take(const std::string& directoryPath);
  // Takes the lock on the lock file of the directory without waiting: what take() falls back to.
  Outcome takeByLockFile(const std::string& directoryPath);

  // Whether this program holds the lock now. The directory's own lock holds until the end; the
  // lock file's only while its name leads to the file locked (taken again when it does not).
  bool stillHeld();

 private:
  void release();

  int fd_ = -1;
  std::string lockFile_;   // the lock file's path while the lock is held through it
  std::string directory_;  // and the directory it lies in
};

inline constexpr const char* lockFileName = "MUSURVEY.LCK";

}  // namespace musurvey

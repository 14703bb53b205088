#pragma once

#include <string>

namespace musurvey {

// An advisory lock (flock) on a directory itself, opened read-only, held from take() until the
// object is destroyed or the process ends, however it ends. No name in the directory can stand
// in for it: a lock file could be deleted, replaced or made a link while the lock is held, and a
// second program would then lock another file of the same name.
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

  // Takes the lock on the directory without waiting. Creates nothing.
  Outcome take(const std::string& directoryPath);

 private:
  int fd_ = -1;
};

}  // namespace musurvey

#pragma once

#include <string>

namespace musurvey {

// An advisory lock (flock) on a lock file, held from take() until the object is destroyed or the
// process ends, however it ends. The file itself stays: removing it could let two processes lock
// two different files of the same name.
class DirectoryLock {
 public:
  enum class Outcome {
    taken,
    heldElsewhere,  // another process holds it
    // The file can be neither created nor opened (a directory the user may not write to and
    // that holds no lock file): nobody can hold it, nor write anything beside it.
    unavailable,
  };

  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Creates the lock file when it is missing and takes the lock without waiting.
  Outcome take(const std::string& lockFilePath);

 private:
  int fd_ = -1;
};

}  // namespace musurvey

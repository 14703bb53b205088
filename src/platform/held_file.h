#pragma once

#include <chrono>
#include <string>

namespace musurvey {

// A lock held on a small file that programs replace as a whole (written beside it and renamed
// over it), such as the report counter: held on the file that stands under the name when it is
// taken, so that a program that waited for it reads what the holder put in its place. The lock
// is an advisory record lock of the whole file, which the host shares with other machines on a
// network folder where it can; it goes with the process, however that ends.
class HeldFile {
 public:
  enum class Outcome {
    held,         // the file under the name is held
    missing,      // no file under the name (errno ENOENT): nothing to hold
    notHeld,      // the host gives no lock here (a read-only file, a file system without locks)
    heldTooLong,  // another program held it all the time `wait` allowed
  };

  HeldFile() = default;
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Takes the lock on the file at `path` (letting go of one held before), waiting at most
  // `wait` for another program to let it go.
  Outcome take(const std::string& path, std::chrono::milliseconds wait);
  // The path whose file is held; empty when none is.
  const std::string& path() const { return path_; }
  void release();

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace musurvey

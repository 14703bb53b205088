#pragma once

#include <set>
#include <string>
#include <vector>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "support/memory_devices.h"

namespace musurvey::testing {

// In-memory devices on which a directory can be created only below an existing one: the drive
// roots "A:", "B:", "C:" and whatever was created; a name without a backslash lies in the
// current directory. A missing parent fails with 76, the empty name too.
class DirectoryTree : public MemoryDevices {
 public:
  std::vector<std::string> attempts;

  void createDirectory(const std::string& path) override {
    attempts.push_back(path);
    const std::size_t cut = path.rfind('\\');
    const std::string parent = cut == std::string::npos ? "C:" : path.substr(0, cut);
    if (path.empty()) raiseError(errnum::pathNotFound);
    if (roots.count(path) || directories[path]) raiseError(errnum::pathFileAccessError);
    if (!roots.count(parent) && !directories[parent]) raiseError(errnum::pathNotFound);
    directories[path] = true;
  }

 private:
  const std::set<std::string> roots = {"A:", "B:", "C:", "a:", "b:", "c:"};
};

}  // namespace musurvey::testing

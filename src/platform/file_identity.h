#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace musurvey {

// What names one file of the host, however a path spells it (a link to its folder, `..`,
// /proc/self/cwd, a hard link): the device and inode of an existing file, or of the folder a new
// one would be made in together with its name.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string newName;  // empty for an existing file

  bool operator==(const FileIdentity&) const = default;
};

// The identity of `path`, or none when neither the file nor its folder can be looked at (a folder
// that does not exist, a name refused by the host).
std::optional<FileIdentity> fileIdentity(const std::string& path);

}  // namespace musurvey

#include "platform/file_identity.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace musurvey {

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return FileIdentity{st.st_dev, st.st_ino, ""};
  if (errno != ENOENT) return std::nullopt;
  // A name not there yet (or a dangling link, which a write replaces): its folder and its name.
  const std::filesystem::path name(path);
  const std::string folder = name.has_parent_path() ? name.parent_path().string() : ".";
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, name.filename().string()};
}

}  // namespace musurvey

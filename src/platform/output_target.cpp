#include "platform/output_target.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "platform/host_error_table.h"

namespace musurvey {
namespace {

// As many links as the host itself follows in one name.
constexpr int mostLinks = 40;

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A link kept by /proc for an open file (/proc/self/fd/1, which /dev/stdout points to) names
// that open file, which may be a pipe, a terminal or a file the shell opened: it is written into
// as the stream it is, never replaced by what its text happens to name.
bool keptForAnOpenFile(const std::string& link) {
  struct statfs fs {};
  return ::statfs(folderOf(link).c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The descriptor that `link` stands for when it is one of this process's own (/proc/self/fd/N).
int ownDescriptorOf(const std::string& link) {
  std::error_code unknown;
  const std::filesystem::path path(link);
  const std::filesystem::path folder = std::filesystem::canonical(path.parent_path(), unknown);
  if (unknown || folder != std::filesystem::path("/proc/" + std::to_string(::getpid()) + "/fd")) {
    return -1;
  }
  const std::string number = path.filename().string();
  int descriptor = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), descriptor);
  if (error != std::errc() || end != number.data() + number.size()) return -1;
  return descriptor;
}

[[noreturn]] void raiseWriting(int hostErrno) {
  raiseError(errorNumberFor(FileStep::writing, hostErrno));
}

}  // namespace

OutputTarget resolveOutputTarget(const std::string& path) {
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      // Nothing there yet (also where a dangling link points): a new file under that name.
      if (errno == ENOENT) return {OutputTarget::Kind::file, current, folderOf(current)};
      raiseWriting(errno);
    }
    if (!S_ISLNK(st.st_mode)) {
      // A directory is left to the writer, which refuses it as no file.
      if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
        return {OutputTarget::Kind::file, current, folderOf(current)};
      }
      return {OutputTarget::Kind::stream, current, folderOf(current)};
    }
    if (keptForAnOpenFile(current)) {
      return {OutputTarget::Kind::stream, current, folderOf(current), ownDescriptorOf(current)};
    }
    if (links == mostLinks) raiseWriting(ELOOP);
    char text[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), text, sizeof text);
    if (length < 0) raiseWriting(errno);
    if (static_cast<std::size_t>(length) == sizeof text) raiseWriting(ENAMETOOLONG);
    const std::filesystem::path target(std::string(text, static_cast<std::size_t>(length)));
    current = (target.is_absolute() ? target : std::filesystem::path(folderOf(current)) / target)
                  .string();
  }
}

}  // namespace musurvey

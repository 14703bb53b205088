/*
 * Sweeps a directory for what interrupted saves left behind. temporaryTarget takes each entry's
 * name apart, the caller's `ours` decides on the target, and only then are the type and age looked
 * up and the file unlinked. Lookup and removal go through the open directory descriptor, so they
 * stay with that directory even if its path is renamed meanwhile.
 */
#include "platform/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <memory>

namespace musurvey {
namespace {

bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string_view temporaryTarget(std::string_view fileName) {
  const std::size_t tail = temporarySuffix.size() + temporaryTailLength;
  // 5 + 6 = 11 characters. A name of just 11 would leave an empty target, which already means no
  // match, so it is turned away too.
  if (fileName.size() <= tail) return {};
  const std::string_view suffix = fileName.substr(fileName.size() - tail);
  if (!suffix.starts_with(temporarySuffix)) return {};
  for (char c : suffix.substr(temporarySuffix.size())) {
    if (!isLetterOrDigit(c)) return {};
  }
  return fileName.substr(0, fileName.size() - tail);
}

void removeTemporaries(const std::string& directory,
                       const std::function<bool(std::string_view target)>& ours,
                       std::chrono::seconds minimumAge) {
  const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd < 0) return;
  // On success the stream owns the descriptor and closedir closes it; on failure it is still open
  // and has to be closed here.
  std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(directoryFd), ::closedir);
  if (!entries) {
    ::close(directoryFd);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string_view name = entry->d_name;
    const std::string_view target = temporaryTarget(name);
    if (target.empty() || !ours(target)) continue;
    struct stat st {};
    // A symbolic link is looked up as itself, so it fails the regular-file test below and stays.
    if (::fstatat(directoryFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode)) continue;
    // A zero age takes every one, also one stamped ahead of `now`: file time stamps may be finer
    // than the clock's seconds, and a clock may have been set back since.
    if (minimumAge.count() > 0 && now - st.st_mtime < minimumAge.count()) continue;
    ::unlinkat(directoryFd, entry->d_name, 0);
  }
}

}  // namespace musurvey

#include "platform/host_devices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"
#include "platform/directory_sync.h"
#include "platform/host_error_table.h"
#include "platform/output_target.h"
#include "platform/regular_file.h"
#include "platform/stale_temporaries.h"

namespace musurvey {
namespace {

constexpr auto kDefaultPrinterTimeout = std::chrono::seconds(30);
// How long a file read for update may be held by another program before the disk counts as not
// ready: its save takes milliseconds, unless its operator is at a disk prompt.
constexpr auto kHoldWait = std::chrono::seconds(10);

// The mask can only be read by setting it, so it is put back at once. It belongs to the whole
// process: no file should be created between the two calls.
mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

[[noreturn]] void raiseFor(FileStep step, NameCondition condition) {
  raiseError(errorNumberFor(step, condition));
}

// One write bit for anybody is enough to pass: 0444 is read-only, 0464 is not. Whether this
// process may write is a separate question, put to access().
bool readOnly(const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The state of an existing file before it is replaced or removed: a directory or device is no
// file, a file without write permission bits (the read-only mark) is refused even to root.
void requireReplaceable(const struct stat& st, const std::string& path, FileStep step) {
  if (!S_ISREG(st.st_mode)) raiseFor(step, NameCondition::notAFile);
  if (readOnly(st)) raiseFor(step, NameCondition::readOnlyFile);
  if (::access(path.c_str(), W_OK) != 0) raiseError(errorNumberFor(step, errno));
}

// The number of a failed step of extendFile: never one whose recovery acts on another file.
int extendNumberOf(int number) {
  switch (number) {
    case errnum::fileNotFound:
    case errnum::badFileName:
    case errnum::pathNotFound:
      return errnum::diskMediaError;
    default:
      return number;
  }
}

int extendNumber(int hostErrno) {
  return extendNumberOf(errorNumberFor(FileStep::writing, hostErrno));
}

}  // namespace

HostDevices::HostDevices(const std::filesystem::path& currentDirectory, DeviceTable table,
                         std::filesystem::path shownAs)
    : names_(currentDirectory.string(), std::move(table)),
      shownAs_(std::move(shownAs)),
      holdWait_(kHoldWait),
      file_(names_),
      printer_(kDefaultPrinterTimeout) {}

HostDevices::~HostDevices() = default;

void HostDevices::setPrinterTimeout(std::chrono::milliseconds timeout) {
  printer_.setTimeout(timeout);
}

InputFile HostDevices::openForReading(const std::string& name, std::size_t largest) {
  const HostName placed = names_.place(name, FileStep::reading);
  RegularFileRead read = readRegularFile(placed.path, largest);
  switch (read.status) {
    case RegularFileRead::Status::read:
      return InputFile{name, std::move(read.bytes), 0};
    case RegularFileRead::Status::missing:
      raiseError(names_.missingNumber(placed, FileStep::reading));
    case RegularFileRead::Status::notRegular:
    // A file over the limit is refused with the same number as a directory.
    case RegularFileRead::Status::tooLarge:
      raiseFor(FileStep::reading, NameCondition::notAFile);
    case RegularFileRead::Status::failed:
      break;
  }
  // Only a failed read gets here, with the host's errno in read.error.
  raiseError(errorNumberFor(FileStep::reading, read.error));
}

InputFile HostDevices::openForUpdate(const std::string& name, std::size_t largest) {
  const HostName placed = names_.place(name, FileStep::reading);
  // The lock comes before the read, so that the bytes are those the last holder left. It stays
  // after this method returns, until closeFile completes the same path, closeAllFiles runs or
  // another openForUpdate takes its place.
  switch (held_.take(placed.path, holdWait_)) {
    case HeldFile::Outcome::held:
    // Where the host gives no lock, the file is still read, just without one.
    case HeldFile::Outcome::notHeld:
      break;
    case HeldFile::Outcome::missing:
      raiseError(names_.missingNumber(placed, FileStep::reading));
    case HeldFile::Outcome::heldTooLong:
      raiseError(errnum::diskNotReady);
  }
  return openForReading(name, largest);
}

OutputFile& HostDevices::openForWriting(const std::string& name) {
  if (file_.isOpen()) raiseError(errnum::fileAlreadyOpen);
  return beginWriting(names_.place(name, FileStep::writing));
}

OutputFile& HostDevices::openNewForWriting(const std::string& name) {
  if (file_.isOpen()) raiseError(errnum::fileAlreadyOpen);
  return beginWriting(names_.place(name, FileStep::writing), Placing::newName);
}

OutputFile& HostDevices::openHostPathForWriting(const std::string& hostPath) {
  if (file_.isOpen()) raiseError(errnum::fileAlreadyOpen);
  if (hostPath.empty()) raiseFor(FileStep::writing, NameCondition::invalidName);
  const OutputTarget target = resolveOutputTarget(hostPath);
  if (target.kind == OutputTarget::Kind::stream) {
    file_.beginInto(HostName{target.path, target.directory}, target.ownDescriptor);
    return file_;
  }
  return beginWriting(HostName{target.path, target.directory});
}

HostPathRead HostDevices::readHostPath(const std::string& hostPath, std::size_t largest) {
  HostPathRead read;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    read.error = errno;
    return read;
  }
  read.error = readAtMost(fd, largest, read.bytes);
  ::close(fd);
  return read;
}

namespace {

// What an entry that is neither a regular file nor a folder is, looked at through its links.
FolderEntry noFileEntry(const std::string& path, std::string name) {
  struct stat st {};
  const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (link && ::stat(path.c_str(), &st) != 0) {
    return {std::move(name),
            errno == ELOOP ? FolderEntryKind::linkLoop : FolderEntryKind::linkToNothing, true};
  }
  const FolderEntryKind kind = S_ISFIFO(st.st_mode) ? FolderEntryKind::fifo
                               : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)
                                   ? FolderEntryKind::device
                               : S_ISSOCK(st.st_mode) ? FolderEntryKind::socket
                                                      : FolderEntryKind::otherFile;
  return {std::move(name), kind, link};
}

}  // namespace

HostFolderListing HostDevices::listHostFolder(const std::string& hostPath,
                                              std::string_view suffix) {
  HostFolderListing listing;
  std::error_code failure;
  if (!std::filesystem::is_directory(hostPath, failure)) return listing;
  listing.isFolder = true;
  for (std::filesystem::directory_iterator entry(hostPath, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    std::string name = entry->path().filename().string();
    if (!name.ends_with(suffix)) continue;
    // The entry's type from the folder itself where the host gives it; a look at the entry only
    // for what is neither a regular file nor a folder.
    std::error_code unknown;
    if (entry->is_regular_file(unknown)) {
      listing.entries.push_back({std::move(name), FolderEntryKind::regularFile});
    } else if (entry->is_directory(unknown)) {
      listing.entries.push_back({std::move(name), FolderEntryKind::folder});
    } else {
      listing.entries.push_back(noFileEntry(entry->path().string(), std::move(name)));
    }
  }
  if (failure) listing = {true, {}, failure.value()};
  return listing;
}

OutputFile& HostDevices::beginWriting(const HostName& placed, Placing placing) {
  // A new file gets 0666 less the umask, so 022 gives 0644. An existing file passes on its own
  // bits instead: 0600 stays 0600.
  mode_t mode = 0666 & ~currentUmask();
  struct stat st {};
  if (::stat(placed.path.c_str(), &st) == 0) {
    requireReplaceable(st, placed.path, FileStep::writing);
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    raiseError(errorNumberFor(FileStep::writing, errno));
  }
  file_.begin(placed, mode, placing);
  return file_;
}

void HostDevices::closeFile(OutputFile& file) {
  if (&file != &file_) return;
  // Another file may be saved while the lock is held, so the lock goes only when the paths match.
  // It goes after complete(), or a waiting program could take the old file. If complete() raises,
  // the lock stays held.
  const bool holdsIt = !held_.path().empty() && file_.targetPath() == held_.path();
  file_.complete();
  if (holdsIt) held_.release();
}

bool HostDevices::closeFileAsNew(OutputFile& file, const std::string& name) {
  if (&file != &file_) return true;
  return file_.completeAsNew(names_.place(name, FileStep::writing));
}

void HostDevices::closeAllFiles() {
  held_.release();
  // An unfinished file is dropped here, not saved.
  file_.discard();
  printer_.closeQuietly();
}

void HostDevices::deleteFile(const std::string& name) {
  const HostName placed = names_.place(name, FileStep::deleting);
  struct stat st {};
  // lstat looks at a link itself, as unlink removes the link and not what it leads to.
  if (::lstat(placed.path.c_str(), &st) != 0) {
    // Kept at once, because later calls may change errno.
    const int failure = errno;
    raiseError(failure == ENOENT ? names_.missingNumber(placed, FileStep::deleting)
                                 : errorNumberFor(FileStep::deleting, failure));
  }
  if (S_ISDIR(st.st_mode)) raiseFor(FileStep::deleting, NameCondition::notAFile);
  // unlink asks for write permission on the folder, not on the file, so without this test a
  // read-only file would be removed.
  if (S_ISREG(st.st_mode) && readOnly(st))
    raiseFor(FileStep::deleting, NameCondition::readOnlyFile);
  if (::unlink(placed.path.c_str()) != 0) {
    raiseError(errorNumberFor(FileStep::deleting, errno));
  }
}

bool HostDevices::fileExists(const std::string& name) {
  const HostName placed = names_.place(name, FileStep::reading);
  struct stat st {};
  // Anything under the name counts as taken; a failure other than absence is left to the open.
  return ::lstat(placed.path.c_str(), &st) == 0;
}

NameHolds HostDevices::whatHolds(const std::string& name) {
  const HostName placed = names_.place(name, FileStep::reading);
  struct stat st {};
  if (::lstat(placed.path.c_str(), &st) != 0) {
    // ENOTDIR means that a part of the path is no folder, so nothing can stand under the name.
    if (errno == ENOENT || errno == ENOTDIR) return NameHolds::nothing;
    raiseError(errorNumberFor(FileStep::reading, errno));
  }
  // A symbolic link counts as somethingElse, even one that leads to a regular file.
  return S_ISREG(st.st_mode) ? NameHolds::regularFile : NameHolds::somethingElse;
}

void HostDevices::createDirectory(const std::string& path) {
  const HostName placed = names_.place(path, FileStep::creatingDirectory);
  // The host takes the umask off 0777 itself. A name already there makes mkdir fail and is raised
  // like other failures.
  if (::mkdir(placed.path.c_str(), 0777) != 0) {
    raiseError(errorNumberFor(FileStep::creatingDirectory, errno));
  }
}

void HostDevices::extendFile(const std::string& name, std::size_t size, std::string_view bytes) {
  HostName placed;
  try {
    placed = names_.place(name, FileStep::writing);
  } catch (const RaisedError& error) {
    raiseError(extendNumberOf(error.number()));
  }
  const char* path = placed.path.c_str();
  bool created = false;
  // Without blocking: a FIFO put under the name is refused at once instead of waiting for a reader.
  int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // A file that should hold bytes already is not made anew without them.
    if (size > 0) raiseError(errnum::diskMediaError);
    fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                0666 & ~currentUmask());
    created = fd >= 0;
  }
  // A symbolic link under the name, also one that leads nowhere, is never followed: not a file.
  if (fd < 0) raiseError(errno == ELOOP ? errnum::pathFileAccessError : extendNumber(errno));
  // A file made here and not written whole is taken back: an empty journal left behind after a
  // failed first line would be a file of nobody's, in the way of the next one.
  auto fail = [&](int number) {
    if (created) {
      struct stat made {};
      struct stat named {};
      if (::fstat(fd, &made) == 0 && ::lstat(path, &named) == 0 && made.st_ino == named.st_ino &&
          made.st_dev == named.st_dev) {
        ::unlink(path);
      }
    }
    ::close(fd);
    raiseError(number);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail(extendNumber(errno));
  if (!S_ISREG(st.st_mode) || readOnly(st)) fail(errnum::pathFileAccessError);
  if (static_cast<std::size_t>(st.st_size) < size) fail(errnum::diskMediaError);
  if (static_cast<std::size_t>(st.st_size) > size &&
      ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    fail(extendNumber(errno));
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(size + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(extendNumber(errno));
    }
    done += static_cast<std::size_t>(written);
  }
  // A signal that cut the sync short says nothing about the file: it is synced again.
  while (::fdatasync(fd) != 0) {
    if (errno != EINTR) fail(extendNumber(errno));
  }
  if (::close(fd) != 0 && errno != EINTR) raiseError(extendNumber(errno));
  // A new file's name is on the disk only once its directory is.
  if (created) {
    if (const int failure = syncDirectory(placed.directory)) raiseError(extendNumber(failure));
  }
}

void HostDevices::removeStaleTemporaries(const std::string& directory) {
  try {
    const HostName placed = names_.place(directory, FileStep::reading);
    removeTemporaries(
        placed.path, [](std::string_view) { return true; }, staleTemporaryAge);
  } catch (const RaisedError&) {
    // A path that names no directory holds no temporary files.
  }
}

PrinterPort& HostDevices::openPrinter(const std::string& deviceName) {
  const std::optional<int> port = printerPortOf(deviceName);
  if (!port) raiseError(errnum::badFileNumber);
  if (printer_.isOpen()) raiseError(errnum::fileAlreadyOpen);
  PrinterTarget target = names_.table().printers[*port];
  // A printer file named relative is reached from the directory worked in, as every other
  // name: renamed while the program runs, it stays this program's, whatever is made under the
  // old name. It is shown by the directory's name at the start, as the files saved are.
  std::string shown;
  if (target.kind != PrinterTarget::Kind::command) {
    const std::filesystem::path path = names_.hostPath(target.path);
    if (!shownAs_.empty() && path.is_relative()) {
      shown = (shownAs_ / path).lexically_normal().string();
    }
    target.path = path.string();
  }
  printer_.open(target, std::move(shown));
  return printer_;
}

void HostDevices::closePrinter() {
  printer_.close();
}

std::string HostDevices::hostPathOf(const std::string& name) {
  try {
    const std::filesystem::path placed = names_.place(name, FileStep::reading).path;
    if (shownAs_.empty() || placed.is_absolute()) return placed.string();
    return (shownAs_ / placed).lexically_normal().string();
  } catch (const RaisedError&) {
    return name;
  }
}

}  // namespace musurvey

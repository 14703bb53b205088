#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/devices.h"
#include "platform/host_names.h"

namespace musurvey {

// How a completed file is put in place: over the target, only under a name no file holds, or
// straight into what the target is (a device, a FIFO, an open stream), which is never replaced.
enum class Placing { replace, newName, into };

// A file written beside its target under a temporary name and put in place of the target only
// when it is complete: until then, and after any failure, the target holds its old bytes.
// The bytes are held in memory until the file is closed and then written in one go, so that a
// close repeated after a failure (a medium taken out and put back) writes the whole file again
// under a fresh temporary name instead of trusting a file whose write or sync failed.
class HostOutputFile : public OutputFile {
 public:
  explicit HostOutputFile(const HostNames& names);
  ~HostOutputFile() override;
  HostOutputFile(const HostOutputFile&) = delete;
  HostOutputFile& operator=(const HostOutputFile&) = delete;

  // Starts the file `target` with the permission bits `mode`; creates the temporary file at once
  // so that a missing directory (76), a protected disk (70) or a full one (61) shows here.
  void begin(const HostName& target, mode_t mode, Placing placing = Placing::replace);
  // Starts a file written straight into `target` at the close (Placing::into), through a
  // duplicate of `ownDescriptor` when that is not -1.
  void beginInto(const HostName& target, int ownDescriptor);
  // Writes the bytes held, syncs the file, renames it over the target (a new name: only where no
  // file is, else 58) and syncs the directory.
  // On a failure the file stays open with its bytes, its temporary file removed.
  void complete();
  // Completes the file as complete() does, but under `name` and only while no file holds that
  // name: the name is claimed at once, never by a rename over another file. Returns false when
  // it is taken; the file then stays open, its written temporary file kept for the next name.
  bool completeAsNew(const HostName& name);
  // Forgets the file and removes its temporary file; the target keeps its old bytes.
  void discard();
  bool isOpen() const { return open_; }
  // The host path the file is to be put at.
  const std::string& targetPath() const { return target_.path; }

  int column() const override { return columnAfter(1, bytes_); }
  // Held until the close; 52 when the file is not open.
  void put(std::uint8_t character) override;
  void putText(std::string_view text) override;
  void endLine() override;
  std::size_t retractable() const override { return open_ ? bytes_.size() : 0; }
  // Forgets the bytes after the first `count`.
  void retractTo(std::size_t count) override;

 private:
  void ensureTemporary();
  // Writes the bytes held to the temporary file, syncs and closes it, once.
  void writeTemporary();
  // Puts the written temporary file in place under `path` unless a file is there.
  bool claim(const std::string& path);
  void finishInPlace();
  // Opens the target as it is and writes the bytes held into it.
  void writeInto();
  void writeBytes(const char* bytes, std::size_t count);
  void dropTemporary();
  // Removes the temporary file and raises the error number of the host's failure.
  [[noreturn]] void fail(int hostErrno);

  const HostNames& names_;
  bool open_ = false;
  HostName target_;
  mode_t mode_ = 0;
  Placing placing_ = Placing::replace;
  int ownDescriptor_ = -1;  // what Placing::into writes through instead of opening the target
  std::string temporaryPath_;
  int fd_ = -1;
  bool written_ = false;  // the temporary file holds every byte, synced and closed
  std::string bytes_;
};

}  // namespace musurvey

#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace musurvey::testing {

// The operations of Devices that a test can make fail. `write` is one put, one text or one line
// end on the file open for writing (each one host write); `printerSend` one send to the printer.
enum class DeviceOperation {
  openForReading,
  openForWriting,
  write,
  closeFile,
  deleteFile,
  createDirectory,
  openPrinter,
  printerSend,
  closePrinter,
  extendFile,
  readHostPath,    // its fault's error number is the host's errno that the read returns
  listHostFolder,  // the same, for a folder whose entries cannot be read
};

// "read", "open", "write", "close", "delete", "mkdir", "printer-open", "printer-send",
// "printer-close", "extend", "read-path", "list-path".
const char* operationName(DeviceOperation operation);

// One call that reached MemoryDevices, whether it failed or not, under the name that faults are
// matched against: the file's name for a write or a close, the device name ("lpt1:") for a
// printer operation.
struct DeviceCall {
  DeviceOperation operation;
  std::string name;
  bool operator==(const DeviceCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, DeviceCall call);

// Which calls a fault makes fail, and with which error number.
struct DeviceFault {
  static constexpr int everyTime = -1;

  DeviceOperation operation;
  int errorNumber;
  std::string nameContains{};  // "" matches every name
  int after = 0;               // matching calls let through first
  int times = 1;               // how many matching calls fail then; everyTime: until cleared
  // For writes and sends only: a call matches only when it would carry byte number `fromByte`
  // (counted from 0 over the file's or the printer's bytes) or a later one.
  std::optional<std::size_t> fromByte{};
};

// The one fake of the host: files, directories and a printer held in memory, which a test can
// tell to fail any operation with any error number, and which lists every call made to it:
//
//   MemoryDevices devices;
//   devices.failNext({DeviceOperation::printerSend, errnum::outOfPaper});            // once
//   devices.failNext({.operation = DeviceOperation::openForWriting,
//                     .errorNumber = errnum::permissionDenied, .nameContains = "PROTECT.TST",
//                     .times = 3});
//
// A failed operation changes nothing: a failed write keeps none of its text, a failed close
// leaves the file open. It behaves as HostDevices does (the contract test holds both to it): a
// file shows under its name once closed, one file is open for writing at a time (55), closing a
// file that is not open does nothing and writing to it gives 52. A directory can be created
// only below a drive root ("A:", "B:", "C:") or a directory created before; a file needs no
// directory.
class MemoryDevices : public Devices {
 public:
  MemoryDevices();
  ~MemoryDevices() override;

  InputFile openForReading(const std::string& name, std::size_t largest) override;
  InputFile openForUpdate(const std::string& name, std::size_t largest) override;
  OutputFile& openForWriting(const std::string& name) override;
  OutputFile& openNewForWriting(const std::string& name) override;
  // A host path is one more name here, the file it names one more held in memory.
  OutputFile& openHostPathForWriting(const std::string& hostPath) override;
  HostPathRead readHostPath(const std::string& hostPath, std::size_t largest) override;
  // A host folder is a name in `directories`, or the folder of a file's host path ("a/b.csv"
  // lies in "a"); the names in `notFiles` are entries of some other kind.
  HostFolderListing listHostFolder(const std::string& hostPath, std::string_view suffix) override;
  void closeFile(OutputFile& file) override;
  bool closeFileAsNew(OutputFile& file, const std::string& name) override;
  void closeAllFiles() override;
  void deleteFile(const std::string& name) override;
  bool fileExists(const std::string& name) override;
  NameHolds whatHolds(const std::string& name) override;
  void createDirectory(const std::string& path) override;
  void extendFile(const std::string& name, std::size_t size, std::string_view bytes) override;
  void removeStaleTemporaries(const std::string&) override {}
  PrinterPort& openPrinter(const std::string& deviceName) override;
  void closePrinter() override;
  // The names are the files' own here.
  std::string hostPathOf(const std::string& name) override { return name; }

  // Adds a fault; the first fault that matches a call and is due decides.
  void failNext(DeviceFault fault);
  void clearFaults();
  // How many calls have been made to fail so far.
  int failuresRaised() const { return failuresRaised_; }
  // Every faultable call so far, in order: a recording run lists the steps of a session, and a
  // fault with the same name and the number of earlier matching calls as `after` then makes
  // exactly one of them fail.
  const std::vector<DeviceCall>& calls() const { return calls_; }
  // The calls of one operation on exactly that name.
  int callsOf(DeviceOperation operation, const std::string& name) const;
  // The names of the calls of one operation, in order.
  std::vector<std::string> namesOf(DeviceOperation operation) const;
  bool printerIsOpen() const;

  std::map<std::string, std::string> files;  // the closed files by name
  std::set<std::string> directories;         // the directories created, without the drive roots
  // Names that hold something other than a regular file (a symbolic link, a FIFO, a directory
  // that is no data path): never read, written or replaced as files, and not deleted, as a
  // directory is not (75).
  std::set<std::string> notFiles;
  std::string printed;  // every byte that reached the printer

 private:
  class File;
  class Printer;

  // Notes the call and gives the error number of the first fault that matches and is due (used up
  // then). A write or send of `count` bytes follows `bytesBefore` bytes.
  std::optional<int> takeFault(DeviceOperation operation, const std::string& name,
                               std::size_t bytesBefore = 0, std::size_t count = 0);
  // Raises that error.
  void maybeFail(DeviceOperation operation, const std::string& name, std::size_t bytesBefore = 0,
                 std::size_t count = 0);

  std::vector<DeviceFault> faults_;
  std::vector<DeviceCall> calls_;
  int failuresRaised_ = 0;
  std::mutex hostPathReads_;  // the commands read their files from several threads
  // One object for every file opened and one for the printer, so that a reference kept past a
  // close stays valid: writing through it then gives 52, as it does on the host.
  std::unique_ptr<File> file_;
  std::unique_ptr<Printer> printer_;
};

}  // namespace musurvey::testing

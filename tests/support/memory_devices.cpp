/*
 * Keeps files, directories and a printer in memory, with one output file and one printer open at a
 * time. Written bytes gather in the File and reach the files map only through closeFile or
 * closeFileAsNew; closeAllFiles drops them. Operations that can be made to fail go through
 * takeFault, which records the call and picks a matching planted fault before any stored content
 * changes. maybeFail raises that fault as a program error, while the two host path calls hand it
 * back as a number.
 */
#include "support/memory_devices.h"

#include <algorithm>
#include <cerrno>

#include "errors/error_numbers.h"
#include "errors/raised_error.h"

namespace musurvey::testing {
namespace {

bool isDriveRoot(const std::string& path) {
  static const std::set<std::string> roots = {"A:", "B:", "C:", "a:", "b:", "c:"};
  return roots.count(path) > 0;
}

}  // namespace

const char* operationName(DeviceOperation operation) {
  switch (operation) {
    case DeviceOperation::openForReading:
      return "read";
    case DeviceOperation::openForWriting:
      return "open";
    case DeviceOperation::write:
      return "write";
    case DeviceOperation::closeFile:
      return "close";
    case DeviceOperation::deleteFile:
      return "delete";
    case DeviceOperation::createDirectory:
      return "mkdir";
    case DeviceOperation::openPrinter:
      return "printer-open";
    case DeviceOperation::printerSend:
      return "printer-send";
    case DeviceOperation::closePrinter:
      return "printer-close";
    case DeviceOperation::extendFile:
      return "extend";
    case DeviceOperation::readHostPath:
      return "read-path";
    case DeviceOperation::listHostFolder:
      return "list-path";
  }
  // Reached only by a value that none of the cases names.
  return "?";
}

std::ostream& operator<<(std::ostream& out, DeviceCall call) {
  return out << operationName(call.operation) << " " << call.name;
}

// The one output file, reused for each opening. Its buffer starts empty every time, so writing to
// an existing name replaces the old content at the close and does not add to it.
class MemoryDevices::File : public OutputFile {
 public:
  explicit File(MemoryDevices& owner) : owner_(owner) {}

  void open(std::string name, bool newName) {
    name_ = std::move(name);
    bytes_.clear();
    open_ = true;
    newName_ = newName;
  }
  bool newName() const { return newName_; }
  void close() {
    open_ = false;
    bytes_.clear();
  }
  bool isOpen() const { return open_; }
  const std::string& name() const { return name_; }
  const std::string& bytes() const { return bytes_; }

  // Worked out from the whole buffer at each call, so retractTo has no separate column to put
  // right.
  int column() const override { return columnAfter(1, bytes_); }
  void put(std::uint8_t character) override {
    const char byte = static_cast<char>(character);
    // Going through putText gives a single byte the same open check and fault check as a longer
    // text.
    putText(std::string_view(&byte, 1));
  }
  void putText(std::string_view text) override {
    if (!open_) raiseError(errnum::badFileNumber);
    // Checked before the append, so a write that fails leaves none of its text in the buffer.
    owner_.maybeFail(DeviceOperation::write, name_, bytes_.size(), text.size());
    bytes_ += text;
  }
  void endLine() override { putText("\r\n"); }
  std::size_t retractable() const override { return open_ ? bytes_.size() : 0; }
  void retractTo(std::size_t count) override {
    // Can only shorten: of 10 bytes, a count of 4 keeps the first four and a count of 12 changes
    // nothing.
    if (open_ && count < bytes_.size()) bytes_.resize(count);
  }

 private:
  MemoryDevices& owner_;
  bool open_ = false;
  bool newName_ = false;
  std::string name_;
  std::string bytes_;
};

class MemoryDevices::Printer : public PrinterPort {
 public:
  explicit Printer(MemoryDevices& owner) : owner_(owner) {}

  void open(std::string name) {
    name_ = std::move(name);
    open_ = true;
  }
  void close() { open_ = false; }
  bool isOpen() const { return open_; }
  const std::string& name() const { return name_; }

  void send(std::string_view bytes) override {
    if (!open_) raiseError(errnum::badFileNumber);
    // The bytes before are all that printed holds, not just those sent since this opening, so a
    // fault's fromByte counts across openings.
    owner_.maybeFail(DeviceOperation::printerSend, name_, owner_.printed.size(), bytes.size());
    owner_.printed += bytes;
  }
  std::string destination() const override { return "the printer in memory"; }

 private:
  MemoryDevices& owner_;
  bool open_ = false;
  std::string name_;
};

MemoryDevices::MemoryDevices()
    : file_(std::make_unique<File>(*this)), printer_(std::make_unique<Printer>(*this)) {}
// Defined here because unique_ptr can delete File and Printer only where both are complete types.
MemoryDevices::~MemoryDevices() = default;

void MemoryDevices::failNext(DeviceFault fault) {
  faults_.push_back(std::move(fault));
}

void MemoryDevices::clearFaults() {
  faults_.clear();
}

void MemoryDevices::maybeFail(DeviceOperation operation, const std::string& name,
                              std::size_t bytesBefore, std::size_t count) {
  if (const std::optional<int> number = takeFault(operation, name, bytesBefore, count)) {
    raiseError(*number);
  }
}

std::optional<int> MemoryDevices::takeFault(DeviceOperation operation, const std::string& name,
                                            std::size_t bytesBefore, std::size_t count) {
  // Recorded before the faults are looked at, so callsOf and namesOf include calls that failed.
  calls_.push_back(DeviceCall{operation, name});
  for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
    // The name needs only to contain the fault's text, and an empty text matches every name.
    if (fault->operation != operation || name.find(fault->nameContains) == std::string::npos) {
      continue;
    }
    // Strikes only when the bytes would pass the limit. With fromByte 100, 90 bytes plus 10 go
    // through and 90 plus 11 fail. Calls that stay within the limit do not use up the after count
    // below.
    if (fault->fromByte && bytesBefore + count <= *fault->fromByte) continue;
    // With after 2, two matching calls pass and the third fails. A call let through here can still
    // be struck by a later fault in the list.
    if (fault->after > 0) {
      --fault->after;
      continue;
    }
    // Copied out first, since the erase below destroys the fault.
    const int number = fault->errorNumber;
    // With times 2, the first strike leaves 1 and the second reaches 0 and removes the fault. One
    // set to everyTime stays until clearFaults. The erase invalidates the iterator, so the loop
    // must not go on after it.
    if (fault->times != DeviceFault::everyTime && --fault->times <= 0) faults_.erase(fault);
    ++failuresRaised_;
    return number;
  }
  return std::nullopt;
}

int MemoryDevices::callsOf(DeviceOperation operation, const std::string& name) const {
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), DeviceCall{operation, name}));
}

std::vector<std::string> MemoryDevices::namesOf(DeviceOperation operation) const {
  std::vector<std::string> names;
  for (const DeviceCall& call : calls_) {
    if (call.operation == operation) names.push_back(call.name);
  }
  return names;
}

bool MemoryDevices::printerIsOpen() const {
  return printer_->isOpen();
}

InputFile MemoryDevices::openForReading(const std::string& name, std::size_t largest) {
  maybeFail(DeviceOperation::openForReading, name);
  const auto found = files.find(name);
  // Tested before the lookup result, so a name in notFiles is refused even if files holds it too.
  if (notFiles.count(name) > 0) raiseError(errnum::pathFileAccessError);
  if (found == files.end()) raiseError(errnum::fileNotFound);
  // A file of exactly the largest size is still read; one byte more is refused.
  if (found->second.size() > largest) raiseError(errnum::pathFileAccessError);
  return InputFile{name, found->second, 0};
}

// No other program shares these files, so holding one is reading it.
InputFile MemoryDevices::openForUpdate(const std::string& name, std::size_t largest) {
  return openForReading(name, largest);
}

OutputFile& MemoryDevices::openForWriting(const std::string& name) {
  maybeFail(DeviceOperation::openForWriting, name);
  // There is only one File, so a second opening is refused; otherwise it would wipe the unsaved
  // bytes of the first.
  if (file_->isOpen()) raiseError(errnum::fileAlreadyOpen);
  file_->open(name, false);
  return *file_;
}

OutputFile& MemoryDevices::openNewForWriting(const std::string& name) {
  maybeFail(DeviceOperation::openForWriting, name);
  if (file_->isOpen()) raiseError(errnum::fileAlreadyOpen);
  // An existing name is not refused here. The flag is kept, and closeFile makes the check when the
  // bytes are to be stored.
  file_->open(name, true);
  return *file_;
}

OutputFile& MemoryDevices::openHostPathForWriting(const std::string& hostPath) {
  // Host paths and program names share the files map, and this call is recorded as openForWriting.
  return openForWriting(hostPath);
}

HostPathRead MemoryDevices::readHostPath(const std::string& hostPath, std::size_t largest) {
  // Also covers takeFault, which changes the call record and the fault list, so reads and listings
  // on several threads take turns.
  const std::lock_guard<std::mutex> lock(hostPathReads_);
  if (const std::optional<int> error = takeFault(DeviceOperation::readHostPath, hostPath)) {
    return {"", *error};
  }
  if (notFiles.count(hostPath) > 0) return {"", EISDIR};
  const auto found = files.find(hostPath);
  if (found == files.end()) return {"", ENOENT};
  // Hands over one byte beyond the limit when there is one, so the caller can tell a file that is
  // too long: with largest 10, a file of 50 bytes gives 11.
  return {found->second.substr(0, largest + 1), 0};
}

HostFolderListing MemoryDevices::listHostFolder(const std::string& hostPath,
                                                std::string_view suffix) {
  const std::lock_guard<std::mutex> lock(hostPathReads_);
  // Taken at once so that the call is recorded, but applied only at the end, when it is known
  // whether the path is a folder.
  const std::optional<int> error = takeFault(DeviceOperation::listHostFolder, hostPath);
  // The closing slash keeps a sibling out: "/data/" is no prefix of "/database/x".
  const std::string folder = hostPath.ends_with('/') ? hostPath : hostPath + "/";
  HostFolderListing listing;
  listing.isFolder = directories.count(hostPath) > 0;
  const auto add = [&](const std::string& path, FolderEntryKind kind) {
    if (!path.starts_with(folder)) return;
    // Any path below the folder proves that it exists, even one too deep or with the wrong suffix
    // to be listed. For "/data", the file "/data/a/b.txt" adds no entry but makes it a folder.
    listing.isFolder = true;
    const std::string name = path.substr(folder.size());
    if (name.find('/') == std::string::npos && name.ends_with(suffix)) {
      listing.entries.push_back({name, kind});
    }
  };
  for (const auto& [name, bytes] : files) add(name, FolderEntryKind::regularFile);
  for (const std::string& name : directories) add(name, FolderEntryKind::folder);
  for (const std::string& name : notFiles) add(name, FolderEntryKind::otherFile);
  // A failed listing gives no entries at all. For a path that is not a folder the error is left
  // out, though the fault has been used up.
  if (listing.isFolder && error) listing = {true, {}, *error};
  return listing;
}

void MemoryDevices::closeFile(OutputFile& file) {
  // A file that is already closed, or is not this object's, is ignored without being recorded.
  if (&file != file_.get() || !file_->isOpen()) return;
  // An error here or on the next line leaves the file open with its bytes, so the close can be
  // tried again.
  maybeFail(DeviceOperation::closeFile, file_->name());
  if (notFiles.count(file_->name()) > 0) raiseError(errnum::pathFileAccessError);
  if (file_->newName() && files.count(file_->name()) > 0) {
    // Closed before raising, so the new bytes are dropped and the existing file keeps its content.
    file_->close();
    raiseError(errnum::fileAlreadyExists);
  }
  files[file_->name()] = file_->bytes();
  file_->close();
}

// Stores the bytes under the name given here, not the one used at opening, though faults are
// matched against the opening name. False means that the name is taken; the file then stays open
// with its bytes, so another name can be tried. With nothing to close the answer is true.
bool MemoryDevices::closeFileAsNew(OutputFile& file, const std::string& name) {
  if (&file != file_.get() || !file_->isOpen()) return true;
  maybeFail(DeviceOperation::closeFile, file_->name());
  if (files.count(name) > 0 || notFiles.count(name) > 0) return false;
  files[name] = file_->bytes();
  file_->close();
  return true;
}

void MemoryDevices::closeAllFiles() {
  // Unsaved bytes are discarded, and neither close is recorded or can be made to fail.
  file_->close();
  printer_->close();
}

void MemoryDevices::deleteFile(const std::string& name) {
  maybeFail(DeviceOperation::deleteFile, name);
  if (notFiles.count(name) > 0) raiseError(errnum::pathFileAccessError);
  if (files.erase(name) == 0) raiseError(errnum::fileNotFound);
}

bool MemoryDevices::fileExists(const std::string& name) {
  // Directories do not count as files here.
  return files.count(name) > 0 || notFiles.count(name) > 0;
}

NameHolds MemoryDevices::whatHolds(const std::string& name) {
  if (notFiles.count(name) > 0) return NameHolds::somethingElse;
  return files.count(name) > 0 ? NameHolds::regularFile : NameHolds::nothing;
}

void MemoryDevices::createDirectory(const std::string& path) {
  maybeFail(DeviceOperation::createDirectory, path);
  if (path.empty()) raiseError(errnum::pathNotFound);
  if (isDriveRoot(path) || directories.count(path) > 0) raiseError(errnum::pathFileAccessError);
  // A name without a backslash lies in the current directory, drive C.
  const std::size_t cut = path.rfind('\\');
  const std::string parent = cut == std::string::npos ? "C:" : path.substr(0, cut);
  // Only one level is made at a time: "C:\DATA\MU" needs "C:\DATA" to be there already.
  if (!isDriveRoot(parent) && directories.count(parent) == 0) raiseError(errnum::pathNotFound);
  directories.insert(path);
}

void MemoryDevices::extendFile(const std::string& name, std::size_t size, std::string_view bytes) {
  maybeFail(DeviceOperation::extendFile, name);
  if (notFiles.count(name) > 0) raiseError(errnum::pathFileAccessError);
  const auto found = files.find(name);
  // The file must hold at least size bytes; an absent one counts as empty, so only size 0 can
  // create it.
  if (found == files.end() ? size > 0 : found->second.size() < size) {
    raiseError(errnum::diskMediaError);
  }
  std::string& file = files[name];
  // Cuts whatever lies past size before adding: a file of 100 bytes extended at 80 loses its last
  // 20.
  file.resize(size);
  file += bytes;
}

PrinterPort& MemoryDevices::openPrinter(const std::string& deviceName) {
  maybeFail(DeviceOperation::openPrinter, deviceName);
  // An unknown device name is refused first, even while the printer is open.
  if (!printerPortOf(deviceName)) raiseError(errnum::badFileNumber);
  if (printer_->isOpen()) raiseError(errnum::fileAlreadyOpen);
  printer_->open(deviceName);
  return *printer_;
}

void MemoryDevices::closePrinter() {
  // The printer keeps its name after closing, so a repeated close is recorded under the last name.
  // A fault here leaves the printer open.
  maybeFail(DeviceOperation::closePrinter, printer_->name());
  printer_->close();
}

}  // namespace musurvey::testing

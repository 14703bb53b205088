#include "support/memory_devices.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"

namespace musurvey::testing {

class MemoryDevices::File : public OutputFile {
 public:
  explicit File(std::string name) : name(std::move(name)) {}
  int column() const override { return columnAfter(1, bytes); }
  void put(std::uint8_t c) override { bytes += static_cast<char>(c); }
  void endLine() override { bytes += "\r\n"; }
  std::size_t retractable() const override { return bytes.size(); }
  void retractTo(std::size_t count) override {
    if (count >= bytes.size()) return;
    bytes.resize(count);
  }
  std::string name;
  std::string bytes;
};

class MemoryDevices::Printer : public PrinterPort {
 public:
  explicit Printer(std::string& out) : out_(out) {}
  void send(std::string_view bytes) override { out_ += bytes; }

 private:
  std::string& out_;
};

MemoryDevices::MemoryDevices() = default;
MemoryDevices::~MemoryDevices() = default;

InputFile MemoryDevices::openForReading(const std::string& name) {
  auto found = files.find(name);
  if (found == files.end()) raiseError(errnum::fileNotFound);
  return InputFile{name, found->second, 0};
}

OutputFile& MemoryDevices::openForWriting(const std::string& name) {
  if (open_) raiseError(errnum::fileAlreadyOpen);
  open_ = std::make_unique<File>(name);
  return *open_;
}

void MemoryDevices::closeFile(OutputFile& file) {
  if (open_.get() != &file) raiseError(errnum::badFileNumber);
  files[open_->name] = open_->bytes;
  open_.reset();
}

void MemoryDevices::closeAllFiles() {
  open_.reset();
  printer_.reset();
  printerOpen = false;
}

void MemoryDevices::deleteFile(const std::string& name) {
  if (files.erase(name) == 0) raiseError(errnum::fileNotFound);
}

bool MemoryDevices::fileExists(const std::string& name) {
  return files.count(name) > 0;
}

void MemoryDevices::createDirectory(const std::string& path) {
  if (directories[path]) raiseError(errnum::pathFileAccessError);
  directories[path] = true;
}

PrinterPort& MemoryDevices::openPrinter(const std::string&) {
  if (printer_) raiseError(errnum::fileAlreadyOpen);
  printer_ = std::make_unique<Printer>(printed);
  printerOpen = true;
  return *printer_;
}

void MemoryDevices::closePrinter() {
  printer_.reset();
  printerOpen = false;
}

}  // namespace musurvey::testing

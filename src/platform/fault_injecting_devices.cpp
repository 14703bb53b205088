/*
 * Wraps another Devices and can make its operations fail on request. An operation that takes part
 * first goes through maybeFail, which logs the call and raises a matching planned fault, and only
 * then reaches the inner object, so an injected failure leaves the inner side untouched. Opened
 * files and printers are handed out as the wrappers File and Printer, which are bound to the inner
 * object while open and unbound at the close.
 */
#include "platform/fault_injecting_devices.h"

#include "errors/error_numbers.h"
#include "errors/raised_error.h"

namespace musurvey {

// One object for every file opened, so that a reference kept past closeFile stays valid: writing
// through it then gives 52, as it does on the host.
class FaultInjectingDevices::File : public OutputFile {
 public:
  explicit File(FaultInjectingDevices& owner) : owner_(owner) {}
  // A null inner marks the file as closed. The name is taken by value, so passing the wrapper's
  // own name() back in is sound.
  void bind(OutputFile* inner, std::string name) {
    inner_ = inner;
    name_ = std::move(name);
  }
  bool isOpen() const { return inner_ != nullptr; }
  int column() const override { return inner_ ? inner_->column() : 1; }
  void put(std::uint8_t character) override {
    // The fault check precedes the open check, so a planned error wins over 52 even on a closed
    // file.
    owner_.maybeFail(DeviceOperation::write, name_);
    open().put(character);
  }
  // Every character is a write that may fail, and the text goes on whole once none has: a
  // host file keeps none of a text whose write failed.
  void putText(std::string_view text) override {
    // A text of five characters logs five writes. With a fault whose `after` is 3, the fourth
    // raises and none of the five reaches the inner file.
    for (std::size_t i = 0; i < text.size(); ++i) owner_.maybeFail(DeviceOperation::write, name_);
    open().putText(text);
  }
  void endLine() override {
    owner_.maybeFail(DeviceOperation::write, name_);
    open().endLine();
  }
  std::size_t retractable() const override { return inner_ ? inner_->retractable() : 0; }
  void retractTo(std::size_t count) override {
    if (inner_) inner_->retractTo(count);
  }
  OutputFile& open() {
    if (!inner_) raiseError(errnum::badFileNumber);
    return *inner_;
  }
  const std::string& name() const { return name_; }

 private:
  FaultInjectingDevices& owner_;
  OutputFile* inner_ = nullptr;
  std::string name_;
};

class FaultInjectingDevices::Printer : public PrinterPort {
 public:
  explicit Printer(FaultInjectingDevices& owner) : owner_(owner) {}
  void bind(PrinterPort* inner, std::string name) {
    inner_ = inner;
    name_ = std::move(name);
  }
  void send(std::string_view bytes) override {
    // One call counts as one send, however many bytes it carries.
    owner_.maybeFail(DeviceOperation::printerSend, name_);
    if (!inner_) raiseError(errnum::badFileNumber);
    inner_->send(bytes);
  }
  const std::string& name() const { return name_; }

 private:
  FaultInjectingDevices& owner_;
  PrinterPort* inner_ = nullptr;
  std::string name_;
};

// The wrappers only store the reference to this object, which is why it may be passed before
// construction has finished.
FaultInjectingDevices::FaultInjectingDevices(Devices& inner)
    : inner_(inner),
      file_(std::make_unique<File>(*this)),
      printer_(std::make_unique<Printer>(*this)) {}
FaultInjectingDevices::~FaultInjectingDevices() = default;

// Faults add up and are tried in the order given. With times 2 and after 3, three matching calls
// pass, the next two raise, and the fault is then gone.
void FaultInjectingDevices::failNext(DeviceOperation operation, int errorNumber, int times,
                                     std::string nameContains, int after) {
  faults_.push_back(Fault{operation, errorNumber, times, std::move(nameContains), after});
}

// The call log and the count of raised failures are kept.
void FaultInjectingDevices::clearFaults() {
  faults_.clear();
}

void FaultInjectingDevices::maybeFail(DeviceOperation operation, const std::string& name) {
  calls_.push_back(DeviceCall{operation, name});
  for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
    if (fault->operation != operation || name.find(fault->nameContains) == std::string::npos) {
      continue;
    }
    if (fault->after > 0) {
      --fault->after;
      // The search goes on, so one call can count down several faults and still be failed by a
      // later one.
      continue;
    }
    // Copied first, because the erase below may destroy the fault that holds it.
    const int number = fault->errorNumber;
    if (fault->times != kEveryTime && --fault->times <= 0) faults_.erase(fault);
    ++failuresRaised_;
    raiseError(number);
  }
}

InputFile FaultInjectingDevices::openForReading(const std::string& name) {
  maybeFail(DeviceOperation::openForReading, name);
  return inner_.openForReading(name);
}

OutputFile& FaultInjectingDevices::openForWriting(const std::string& name) {
  maybeFail(DeviceOperation::openForWriting, name);
  OutputFile& inner = inner_.openForWriting(name);
  // Reached only if the inner open succeeded; a refused open leaves the earlier binding as it was.
  file_->bind(&inner, name);
  return *file_;
}

void FaultInjectingDevices::closeFile(OutputFile& file) {
  // A file that is not this object's wrapper goes straight through, with no log entry and no
  // fault.
  if (&file != file_.get()) {
    inner_.closeFile(file);
    return;
  }
  if (!file_->isOpen()) return;
  maybeFail(DeviceOperation::closeFile, file_->name());
  inner_.closeFile(file_->open());
  // Unbinding comes last: when the fault or the inner close raises, the file remains open here and
  // the close can be repeated.
  file_->bind(nullptr, file_->name());
}

void FaultInjectingDevices::closeAllFiles() {
  // Both wrappers are unbound without consulting maybeFail, so no planned fault can stop this
  // cleanup.
  file_->bind(nullptr, file_->name());
  printer_->bind(nullptr, printer_->name());
  inner_.closeAllFiles();
}

void FaultInjectingDevices::deleteFile(const std::string& name) {
  maybeFail(DeviceOperation::deleteFile, name);
  inner_.deleteFile(name);
}

void FaultInjectingDevices::createDirectory(const std::string& path) {
  maybeFail(DeviceOperation::createDirectory, path);
  inner_.createDirectory(path);
}

PrinterPort& FaultInjectingDevices::openPrinter(const std::string& deviceName) {
  maybeFail(DeviceOperation::openPrinter, deviceName);
  PrinterPort& inner = inner_.openPrinter(deviceName);
  printer_->bind(&inner, deviceName);
  return *printer_;
}

void FaultInjectingDevices::closePrinter() {
  maybeFail(DeviceOperation::closePrinter, printer_->name());
  inner_.closePrinter();
  // A failed close leaves the printer bound, so sending and closing can still be tried.
  printer_->bind(nullptr, printer_->name());
}

}  // namespace musurvey

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace musurvey {

// The operations of Devices that a test can make fail. `write` is one put or endLine on the file
// open for writing; `printerSend` one send to the printer.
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
};

// One operation that reached FaultInjectingDevices, whether it failed or not.
struct DeviceCall {
  DeviceOperation operation;
  std::string name;
};

// Wraps other Devices and makes chosen operations raise a chosen error number instead of reaching
// them, so that every recovery can be driven without broken hardware:
//
//   MemoryDevices memory;                  // or HostDevices on a scratch directory
//   FaultInjectingDevices devices(memory);
//   devices.failNext(DeviceOperation::printerSend, errnum::outOfPaper);            // once
//   devices.failNext(DeviceOperation::openForWriting, errnum::permissionDenied, 3,
//                    "PROTECT.TST");                                               // three times
//
// A failed operation does nothing to the wrapped devices: a failed closeFile leaves the file
// open there, a failed write writes nothing. Calls that no fault matches pass straight through.
class FaultInjectingDevices : public Devices {
 public:
  static constexpr int kEveryTime = -1;

  explicit FaultInjectingDevices(Devices& inner);
  ~FaultInjectingDevices() override;

  // Makes `operation` raise `errorNumber` the next `times` times it is called (kEveryTime: until
  // cleared) on a name that contains `nameContains` ("" matches every name), after letting the
  // first `after` such calls through. The name of a write or closeFile is that of the open file,
  // the name of a printer operation the device name it was opened with ("lpt1:").
  void failNext(DeviceOperation operation, int errorNumber, int times = 1,
                std::string nameContains = {}, int after = 0);
  void clearFaults();
  // How many calls have been made to fail so far.
  int failuresRaised() const { return failuresRaised_; }
  // Every operation so far, in order, under the name that faults are matched against: a recording
  // run lists the steps of a session, and failNext with the same name and the number of earlier
  // matching calls as `after` then makes exactly one of them fail.
  const std::vector<DeviceCall>& calls() const { return calls_; }

  InputFile openForReading(const std::string& name) override;
  OutputFile& openForWriting(const std::string& name) override;
  void closeFile(OutputFile& file) override;
  void closeAllFiles() override;
  void deleteFile(const std::string& name) override;
  bool fileExists(const std::string& name) override { return inner_.fileExists(name); }
  void createDirectory(const std::string& path) override;
  PrinterPort& openPrinter(const std::string& deviceName) override;
  void closePrinter() override;

 private:
  struct Fault {
    DeviceOperation operation;
    int errorNumber;
    int times;
    std::string nameContains;
    int after;
  };
  class File;
  class Printer;

  // Raises the error of the first fault that matches and is due.
  void maybeFail(DeviceOperation operation, const std::string& name);

  Devices& inner_;
  std::vector<Fault> faults_;
  std::vector<DeviceCall> calls_;
  int failuresRaised_ = 0;
  std::unique_ptr<File> file_;
  std::unique_ptr<Printer> printer_;
};

}  // namespace musurvey

#pragma once

#include <string>
#include <vector>

#include "errors/raised_error.h"
#include "platform/devices.h"

namespace musurvey::testing {

// Passes every operation on to other devices and notes it in `log` ("write NAME", "close",
// "read NAME", "delete NAME", "exists NAME", "printer NAME", "close printer"). An entry listed in
// `faults` raises its error instead, as often as its count says.
class LoggingDevices : public Devices {
 public:
  struct Fault {
    std::string entry;
    int error;
    int count = 1;
  };

  explicit LoggingDevices(Devices& inner) : inner_(inner) {}

  InputFile openForReading(const std::string& name) override {
    note("read " + name);
    return inner_.openForReading(name);
  }
  OutputFile& openForWriting(const std::string& name) override {
    note("write " + name);
    return inner_.openForWriting(name);
  }
  void closeFile(OutputFile& file) override {
    note("close");
    inner_.closeFile(file);
  }
  void closeAllFiles() override {
    note("close all");
    inner_.closeAllFiles();
  }
  void deleteFile(const std::string& name) override {
    note("delete " + name);
    inner_.deleteFile(name);
  }
  bool fileExists(const std::string& name) override {
    note("exists " + name);
    return inner_.fileExists(name);
  }
  void createDirectory(const std::string& path) override {
    note("mkdir " + path);
    inner_.createDirectory(path);
  }
  PrinterPort& openPrinter(const std::string& deviceName) override {
    note("printer " + deviceName);
    return inner_.openPrinter(deviceName);
  }
  void closePrinter() override {
    note("close printer");
    inner_.closePrinter();
  }

  std::vector<std::string> log;
  std::vector<Fault> faults;

 private:
  void note(std::string entry) {
    log.push_back(entry);
    for (Fault& fault : faults) {
      if (fault.entry == entry && fault.count > 0) {
        --fault.count;
        raiseError(fault.error);
      }
    }
  }

  Devices& inner_;
};

}  // namespace musurvey::testing

#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/devices.h"

namespace musurvey::testing {

// Files and a printer held in memory, for tests that need no host: a file shows under its name
// once closed; the printer's bytes collect in `printed`.
class MemoryDevices : public Devices {
 public:
  MemoryDevices();
  ~MemoryDevices() override;
  InputFile openForReading(const std::string& name) override;
  OutputFile& openForWriting(const std::string& name) override;
  void closeFile(OutputFile& file) override;
  void closeAllFiles() override;
  void deleteFile(const std::string& name) override;
  bool fileExists(const std::string& name) override;
  void createDirectory(const std::string& path) override;
  PrinterPort& openPrinter(const std::string& deviceName) override;
  void closePrinter() override;

  std::map<std::string, std::string> files;
  std::map<std::string, bool> directories;
  std::string printed;
  bool printerOpen = false;

 private:
  class File;
  class Printer;
  std::unique_ptr<File> open_;
  std::unique_ptr<Printer> printer_;
};

}  // namespace musurvey::testing

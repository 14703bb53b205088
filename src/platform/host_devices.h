#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/device_table.h"
#include "platform/devices.h"
#include "platform/held_file.h"
#include "platform/host_names.h"
#include "platform/host_output_file.h"
#include "platform/host_printer_port.h"

namespace musurvey {

// The files, drive letters and printer ports of the host. `currentDirectory` is where "HEADER"
// and every name without a drive letter lie, and what the table's relative paths start from.
// Given as "." it is the directory the process works in, whatever its name is now: a directory
// renamed while the program runs is still the one it works in. `shownAs` is the absolute name
// that hostPathOf gives relative names under (the directory's name at the start).
// The program builds it like this:
//
//   DeviceTable table = defaultDeviceTable();
//   if (auto problem = applyDevicesFile(table, ".")) { print *problem; stop }
//   HostDevices devices(".", table, std::filesystem::current_path());
class HostDevices : public Devices {
 public:
  HostDevices(const std::filesystem::path& currentDirectory, DeviceTable table,
              std::filesystem::path shownAs = {});
  ~HostDevices() override;

  InputFile openForReading(const std::string& name, std::size_t largest) override;
  InputFile openForUpdate(const std::string& name, std::size_t largest) override;
  OutputFile& openForWriting(const std::string& name) override;
  OutputFile& openNewForWriting(const std::string& name) override;
  void closeFile(OutputFile& file) override;
  bool closeFileAsNew(OutputFile& file, const std::string& name) override;
  void closeAllFiles() override;
  void deleteFile(const std::string& name) override;
  bool fileExists(const std::string& name) override;
  NameHolds whatHolds(const std::string& name) override;
  void createDirectory(const std::string& path) override;
  void extendFile(const std::string& name, std::size_t size, std::string_view bytes) override;
  void removeStaleTemporaries(const std::string& directory) override;
  PrinterPort& openPrinter(const std::string& deviceName) override;
  void closePrinter() override;
  std::string hostPathOf(const std::string& name) override;

  OutputFile& openHostPathForWriting(const std::string& hostPath) override;
  HostPathRead readHostPath(const std::string& hostPath, std::size_t largest) override;
  HostFolderListing listHostFolder(const std::string& hostPath, std::string_view suffix) override;

  // How long a printer may refuse bytes, or a spooler take to finish, before it counts as not on
  // line (25). 30 seconds unless set.
  void setPrinterTimeout(std::chrono::milliseconds timeout);
  // How long openForUpdate waits for a file that another program holds before it raises 71. Ten
  // seconds unless set.
  void setHoldWait(std::chrono::milliseconds wait) { holdWait_ = wait; }

 private:
  OutputFile& beginWriting(const HostName& placed, Placing placing = Placing::replace);

  HostNames names_;
  std::filesystem::path shownAs_;
  HeldFile held_;  // the file read for update, until it is written anew
  std::chrono::milliseconds holdWait_;
  HostOutputFile file_;
  HostPrinterPort printer_;
};

}  // namespace musurvey
